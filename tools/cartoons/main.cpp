// cartoons: lists, plays and records the cartoons.
//
//   cartoons list
//   cartoons record NAME --out DIR [--keys SCRIPT] [--until TIME] [--from TIME] [--shot TIME]...
//                   [--profile P] [--no-audio]
//                   [--video] [--gif] [--poster] [--filter F] [--monitor]
//   cartoons play NAME [--profile P] [--scale N] [--[no-]fullscreen] [--[no-]mute] [--filter F]
//                 [--[no-]monitor] [--at TIME] [--speed X] [--paused] [--exit-at-end]
//   cartoons help [COMMAND]
//   cartoons --version
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "commands.h"
#include "manual_page.h"

namespace {

// The record command's help after its options: the files of a recording
// (pc::kEveryRecordingFiles and pc::kExports), then how it runs and what
// its arguments hold.
constexpr const char* kRecordFooterStart =
    "\nThe cartoon runs in virtual time, as fast as this machine can, and DIR receives:\n";
constexpr const char* kRecordFooterEnd =
    R"(The same cartoon, keys and profile give the same files, byte for byte.
With --from, the run goes at full speed up to that moment and the files
hold it from there on: the trace begins with a "from" line saying where, its
times, the shots' and the waits' names keep the run's own clock, and the
sound and the video start at that moment. A moment past the end of a run
gives its end.
Files of an earlier run in DIR are removed first; a file is only ever left
there whole. One recording at a time writes into a directory. Console text
goes to standard output; the exit code is the program's, or 124 when --until
cut the run off, 130, 143 or 129 after Ctrl+C, SIGTERM or SIGHUP, 141 when
standard output closed, 74 when a file could not be written, 3 when the
program failed (out of memory), 2 for bad arguments, when another recording
into DIR is under way or when DIR cannot be made ready (an earlier run's file
that cannot be removed, a file of this one that cannot be created).

TIME is seconds (90, 90s, 12.5s), minutes and seconds (1m30s, 1:30),
milliseconds (1500ms) or minutes (2m), at most 600m.
SCRIPT is a comma-separated list of TIME:KEY (the key pressed at that time) or
wait:KEY (pressed 1 s after the program next waits for input). KEY is Enter,
Esc, Space, Tab, Backspace, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins,
Del, F1..F12, one character, or a "quoted string" typed 100 ms a key (commas
inside quotes do not split). Without --keys every wait is answered with Enter
after 1 s; with --keys, keys come only from the script.
Example: --keys 'wait:"Yes",wait:Enter,90s:Esc')";

// "  NAME          ABOUT", its further lines indented under the first.
std::string FileHelp(const std::string& name, const std::string& about) {
  constexpr std::size_t kNameWidth = 14;
  std::string text = "  " + name + std::string(kNameWidth - name.size(), ' ');
  for (const char c : about) {
    text += c;
    if (c == '\n') text += std::string(2 + kNameWidth, ' ');
  }
  return text + "\n";
}

std::string RecordFooter() {
  std::string text = kRecordFooterStart;
  for (const pc::RecordingFile& file : pc::kEveryRecordingFiles) {
    std::string about = file.about;
    if (file.leave_out_option != nullptr) {
      about += std::string("\n(not with ") + file.leave_out_option + ")";
    }
    text += FileHelp(file.name, about);
  }
  for (const pc::RecordingExport& e : pc::kExports) {
    text += FileHelp(e.file, std::string("with ") + e.option + ": " + e.about);
  }
  return text + kRecordFooterEnd;
}

constexpr const char* kPlayFooter = R"(
The cartoon plays on a timeline. Alt+H shows its keys over the picture:
Pause or Alt+P pauses and plays on, Alt+Left and Alt+Right jump 5 s,
with Shift 30 s, Alt+Down and Alt+Up play slower and faster, Alt+, and Alt+.
step one retrace while paused, Alt+Home starts again, Alt+End goes to the
end; Alt+Enter or F11 toggles full screen. A mouse movement shows the
timeline bar; a click or a drag on it seeks. Every other key goes to the
cartoon. While it waits for a key, a note on the picture and the title say
so. At its end the last picture stays on view with a note: Enter plays it
again, Esc or a close ends it (unless --exit-at-end). Closing the window or
Ctrl+C ends it at once with exit code 130.

The window keeps its size and place, full screen, mute, filter and
monitor look for the next run, in $XDG_CONFIG_HOME/cartoons/window.conf
(~/.config/cartoons/window.conf without XDG_CONFIG_HOME). An option says
otherwise for one run, and is kept in turn; --scale sets the size.

TIME is seconds (90, 90s, 12.5s), minutes and seconds (1m30s, 1:30),
milliseconds (1500ms) or minutes (2m), at most 600m.
X is one of 1/4, 1/2, 1, 2, 4, 8, 16 (also 0.25, 0.5, or with an x: 2x).
Above 4 the sound is left out.)";

// The picture's look, for play and for what record exports.
void AddLookOptions(CLI::App* cmd, std::string& filter, bool& monitor) {
  cmd->add_option("--filter", filter,
                  "Scaling: even (default, every pixel the same size) or nearest")
      ->type_name("NAME");
  cmd->add_flag("--monitor", monitor, "The period monitor's look: scan lines and a glow");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Thirteen short animated cartoons on an emulated early-nineties PC.", "cartoons"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "cartoons " CARTOONS_VERSION, "Print the version and exit");

  app.add_subcommand("list", "List the cartoons with a line on each");

  cartoons::RecordOptions record;
  std::string keys, until, from, profile;
  CLI::App* record_cmd = app.add_subcommand("record", "Record a cartoon headless into a directory");
  record_cmd->add_option("NAME", record.name, "The cartoon (see `cartoons list`)")->required();
  record_cmd->add_option("--out", record.out, "Output directory (created if missing)")
      ->required()
      ->type_name("DIR");
  CLI::Option* keys_opt =
      record_cmd->add_option("--keys", keys, "Key script (see below)")->type_name("SCRIPT");
  CLI::Option* until_opt =
      record_cmd
          ->add_option("--until", until, "Cut the run off at this time (default 30m, at most 600m)")
          ->type_name("TIME");
  CLI::Option* from_opt =
      record_cmd
          ->add_option("--from", from,
                       "Record from this moment on; the run before it goes at full speed and "
                       "leaves nothing in DIR")
          ->type_name("TIME");
  record_cmd->add_option("--shot", record.shots, "Save the screen at this time (repeatable)")
      ->type_name("TIME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  CLI::Option* record_profile =
      record_cmd->add_option("--profile", profile, "Machine profile: period (default) or instant")
          ->type_name("NAME");
  for (std::size_t i = 0; i < pc::kRecordingFileCount; ++i) {
    const pc::RecordingFile& file = pc::kEveryRecordingFiles[i];
    if (file.leave_out_option != nullptr) {
      record_cmd->add_flag(file.leave_out_option, record.left_out[i], file.leave_out_about);
    }
  }
  for (std::size_t i = 0; i < pc::kExportCount; ++i) {
    record_cmd->add_flag(pc::kExports[i].option, record.exports[i],
                         std::string("Also write ") + pc::kExports[i].file + " (see below)");
  }
  std::string record_filter;
  AddLookOptions(record_cmd, record_filter, record.monitor);
  record_cmd->footer(RecordFooter());

  cartoons::PlayOptions play;
  std::string play_profile;
  int scale = 0;
  CLI::App* play_cmd = app.add_subcommand("play", "Play a cartoon in a window");
  play_cmd->add_option("NAME", play.name, "The cartoon (see `cartoons list`)")->required();
  CLI::Option* play_profile_opt =
      play_cmd
          ->add_option("--profile", play_profile, "Machine profile: period (default) or instant")
          ->type_name("NAME");
  CLI::Option* scale_opt =
      play_cmd
          ->add_option("--scale", scale,
                       "Window scale: scale 1 is 640 x 480, N is N times that; a scale larger "
                       "than the desktop gives the largest that fits (default: the size the "
                       "window last had, or 960 x 720)")
          ->check(CLI::Range(1, 8));
  // Each switch with its opposite: the window keeps the last one given.
  play_cmd->add_flag("--fullscreen", play.fullscreen, "Start full screen");
  play_cmd->add_flag("--no-fullscreen", play.no_fullscreen, "Start in a window");
  play_cmd->add_flag("--mute", play.mute, "No sound");
  play_cmd->add_flag("--no-mute", play.no_mute, "With sound");
  std::string play_filter;
  AddLookOptions(play_cmd, play_filter, play.monitor);
  play_cmd->add_flag("--no-monitor", play.no_monitor, "Without the period monitor's look");
  std::string at, speed;
  CLI::Option* at_opt =
      play_cmd->add_option("--at", at, "Start at this moment (default 0)")->type_name("TIME");
  CLI::Option* speed_opt =
      play_cmd->add_option("--speed", speed, "Play this many times as fast (default 1)")
          ->type_name("X");
  play_cmd->add_flag("--paused", play.paused, "Start paused");
  play_cmd->add_flag("--exit-at-end", play.exit_at_end,
                     "End with the cartoon instead of keeping its last picture on view");
  play_cmd->footer(kPlayFooter);

  std::string help_topic;
  CLI::App* help_cmd = app.add_subcommand("help", "Show the usage of the launcher or a command");
  help_cmd->add_option("COMMAND", help_topic, "list, record or play");
  // For the build: the usage as the manual page's sections, in roff.
  bool manual = false;
  help_cmd->add_flag("--manual", manual)->group("");

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "cartoons: " << e.what() << "\n`cartoons help` shows the usage.\n";
    return pc::kExitUsage;
  }

  if (app.got_subcommand("list")) return cartoons::ListCartoons();
  if (app.got_subcommand(record_cmd)) {
    if (keys_opt->count() > 0) record.keys = keys;
    if (until_opt->count() > 0) record.until = until;
    if (from_opt->count() > 0) record.from = from;
    if (record_profile->count() > 0) record.profile = profile;
    if (record_cmd->count("--filter") > 0) record.filter = record_filter;
    return cartoons::RecordCartoon(record);
  }
  if (app.got_subcommand(play_cmd)) {
    if (play_profile_opt->count() > 0) play.profile = play_profile;
    if (scale_opt->count() > 0) play.scale = scale;
    if (play_cmd->count("--filter") > 0) play.filter = play_filter;
    if (at_opt->count() > 0) play.at = at;
    if (speed_opt->count() > 0) play.speed = speed;
    return cartoons::PlayCartoon(play);
  }
  if (app.got_subcommand(help_cmd)) {
    if (manual) {
      std::cout << cartoons::ManualSections(app);
      return 0;
    }
    if (help_topic.empty()) {
      // The launcher's own usage: app.help() would show the help command's.
      std::cout << app.get_formatter()->make_help(&app, "cartoons", CLI::AppFormatMode::Normal);
      return pc::kExitOk;
    }
    for (CLI::App* cmd : {app.get_subcommand("list"), record_cmd, play_cmd, help_cmd}) {
      if (cmd->get_name() == help_topic) {
        std::cout << cmd->help("cartoons");
        return pc::kExitOk;
      }
    }
    std::cerr << "cartoons help: unknown command \"" << help_topic
              << "\" (commands: list, record, play, help)\n";
    return pc::kExitUsage;
  }
  std::cerr << app.help();
  return pc::kExitUsage;
}
