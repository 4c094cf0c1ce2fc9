/*
 * Plays a cartoon in a window. The name is checked first, then the options become CARTOONS_
 * settings, then a display is looked for, and only then does the program run; the first failure
 * ends the command through UsageError. An option not given usually adds no setting, and as
 * RunCartoon drops inherited values of these variables, the program then finds it unset.
 */
#include "base/display.h"
#include "commands.h"
#include "machine/machine_settings.h"
#include "option_checks.h"
#include "program_runner.h"

namespace cartoons {
namespace {

constexpr const char* kCommand = "play";

// A switch given both ways.
pc::Expected<pc::Done> CheckSwitch(const char* name, bool on, bool off) {
  if (on && off)
    return pc::Invalid(std::string("--") + name + " and --no-" + name + " cannot both be given");
  return pc::Done{};
}

// The program's settings for the options, or the first thing wrong with them.
pc::Expected<Settings> PlaySettings(const PlayOptions& o) {
  Settings settings = {{"CARTOONS_FRONTEND", "window"}};
  // All three checks run as the list is built; the loop then reports the first that failed, in the
  // order written.
  for (const pc::Expected<pc::Done>& check :
       {CheckSwitch("fullscreen", o.fullscreen, o.no_fullscreen),
        CheckSwitch("mute", o.mute, o.no_mute), CheckSwitch("monitor", o.monitor, o.no_monitor)}) {
    if (!check) return check.error();
  }
  if (o.profile) {
    if (const auto profile = CheckProfile(*o.profile); !profile) return profile.error();
    settings["CARTOONS_PROFILE"] = *o.profile;
  }
  if (o.scale) settings["CARTOONS_SCALE"] = std::to_string(*o.scale);
  // Without either option, the window's kept setting holds.
  if (o.fullscreen || o.no_fullscreen) settings["CARTOONS_FULLSCREEN"] = o.fullscreen ? "1" : "0";
  // Both switches together were refused above, so o.mute alone decides: --no-mute gives "0", and
  // neither leaves the key out.
  if (o.mute || o.no_mute) settings["CARTOONS_MUTE"] = o.mute ? "1" : "0";
  if (o.at) {
    if (const auto at = CheckTime("--at", *o.at); !at) return at.error();
    // The text goes on as typed; the parsed time served only to check it.
    settings["CARTOONS_AT"] = *o.at;
  }
  if (o.speed) {
    if (const auto speed = CheckSpeed(*o.speed); !speed) return speed.error();
    settings["CARTOONS_SPEED"] = *o.speed;
  }
  if (o.paused) settings["CARTOONS_PAUSED"] = "1";
  if (o.exit_at_end) settings["CARTOONS_EXIT_AT_END"] = "1";
  // Checked here as well as when the program starts, so that a bad setting
  // is said before a missing display.
  if (const auto drivers = pc::ReadDriverDirectory(); !drivers) return drivers.error();
  pc::Expected<Settings> look = CheckLook(o.filter, o.monitor);
  if (!look) return look.error();
  // merge moves the entries out of look, which is why look is not const, and keeps the existing
  // value where a key is already set.
  settings.merge(*look);
  if (o.no_monitor) settings["CARTOONS_MONITOR"] = "0";
  return settings;
}

}  // namespace

int PlayCartoon(const PlayOptions& o) {
  const pc::Expected<const Cartoon*> cartoon = CheckCartoon(o.name);
  if (!cartoon) return UsageError(kCommand, cartoon.error().message);
  const pc::Expected<Settings> settings = PlaySettings(o);
  if (!settings) return UsageError(kCommand, settings.error().message);
  if (!pc::NamedDisplays().any()) {
    // The name has passed CheckCartoon by now, so the suggested command names a cartoon that is
    // built.
    return UsageError(kCommand,
                      "no display here (DISPLAY and WAYLAND_DISPLAY are unset); "
                      "`cartoons record " +
                          o.name + " --out DIR` records it instead");
  }
  const pc::Expected<int> code = RunCartoon(**cartoon, *settings);
  // The program's own exit code is returned unchanged, even when it is not zero; UsageError is for
  // a run that gave no code.
  return code ? *code : UsageError(kCommand, code.error().message);
}

}  // namespace cartoons
