/*
 * Defines the play subcommand: its options, its help text and the step from parsed words to a call
 * of PlayCartoon. AddPlayCommand binds the options to the fields of one shared PlayLine, which the
 * parser fills as it reads the command line. The callback it returns has to run after that parse:
 * it copies the options, adds those that may be left out through IfGiven, and passes the result
 * on. Apart from the range of --scale, the values leave here unchecked.
 */
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "doc_tables.h"
#include "timeline/speed.h"

namespace cartoons {
namespace {

constexpr const char* kTimeline = R"(
The cartoon plays on a timeline, with these keys (Alt+H shows them over the
picture):
)";

constexpr const char* kWindow =
    R"(Alt+Enter or F11 toggles full screen; Alt+C shows or hides English
subtitles of the cartoon's texts and sounds, Alt+Shift+C goes English,
Russian, off. A mouse movement shows the
timeline bar; a click or a drag on it seeks. Every other key goes to the
cartoon. While it waits for a key, a note on the picture and the title say
so. At its end the last picture stays on view with a note: Enter plays it
again, Esc or a close ends it (unless --exit-at-end). Closing the window or
Ctrl+C ends it at once with exit code 130.

The window keeps its size and place, full screen, mute, filter, monitor
look and subtitles for the next run, in $XDG_CONFIG_HOME/cartoons/window.conf
(~/.config/cartoons/window.conf without XDG_CONFIG_HOME). An option says
otherwise for one run, and is kept in turn; --scale sets the size.

)";

// The help after the options: the time keys and the speeds from their
// tables, the window's other keys and what it keeps.
std::string PlayFooter() {
  return kTimeline + HelpTable(TimeKeyRows()) + kWindow + kTimeHelp + "\nX is one of " +
         pc::SpeedList() + " (also 0.25, 0.5, or with an x: 2x).\nAbove " +
         pc::SpeedText(pc::kFastestHeard) + " the sound is left out.";
}

// The options as given, before they are checked.
struct PlayLine {
  // The name and the switches are parsed straight into this. The fields below are kept apart until
  // the callback moves them in, so that an option left out can be told from one given.
  PlayOptions options;
  std::string profile, filter, at, speed;
  // 0 lies outside the 1 to 8 that --scale accepts, so it cannot be mistaken for a scale that was
  // asked for.
  int scale = 0;
};

}  // namespace

CommandLine AddPlayCommand(CLI::App& app) {
  auto line = std::make_shared<PlayLine>();
  // A reference, not a copy: the parser keeps the addresses of these fields and writes to them
  // after this function has returned.
  PlayOptions& play = line->options;
  CLI::App* cmd = app.add_subcommand("play", "Play a cartoon in a window");
  cmd->add_option("NAME", play.name, "The cartoon (see `cartoons list`)")->required();
  cmd->add_option("--profile", line->profile, "Machine profile: period (default) or instant")
      ->type_name("NAME");
  // For example, --scale 2 asks for 1280 x 960, while 0 or 9 is refused during the parse.
  cmd->add_option("--scale", line->scale,
                  "Window scale: scale 1 is 640 x 480, N is N times that; a scale larger "
                  "than the desktop gives the largest that fits (default: the size the "
                  "window last had, or 960 x 720)")
      ->check(CLI::Range(1, 8));
  // Each switch with its opposite: the window keeps the last one given.
  cmd->add_flag("--fullscreen", play.fullscreen, "Start full screen");
  cmd->add_flag("--no-fullscreen", play.no_fullscreen, "Start in a window");
  cmd->add_flag("--mute", play.mute, "No sound");
  cmd->add_flag("--no-mute", play.no_mute, "With sound");
  AddLookOptions(cmd, line->filter, play.monitor);
  cmd->add_flag("--no-monitor", play.no_monitor, "Without the period monitor's look");
  cmd->add_option("--at", line->at, "Start at this moment (default 0)")->type_name("TIME");
  cmd->add_option("--speed", line->speed, "Play this many times as fast (default 1)")
      ->type_name("X");
  cmd->add_flag("--paused", play.paused, "Start paused");
  cmd->add_flag("--exit-at-end", play.exit_at_end,
                "End with the cartoon instead of keeping its last picture on view");
  cmd->footer(PlayFooter());

  // Holding `line` by value keeps the bound fields alive as long as the callback. `cmd` is a plain
  // pointer to a command that `app` owns, so the callback must not be used once `app` is gone.
  return {cmd, [cmd, line] {
            PlayOptions o = line->options;
            o.profile = IfGiven(cmd, "--profile", line->profile);
            o.scale = IfGiven(cmd, "--scale", line->scale);
            o.filter = IfGiven(cmd, "--filter", line->filter);
            o.at = IfGiven(cmd, "--at", line->at);
            o.speed = IfGiven(cmd, "--speed", line->speed);
            return PlayCartoon(o);
          }};
}

}  // namespace cartoons
