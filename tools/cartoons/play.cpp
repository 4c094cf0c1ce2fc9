#include "base/display.h"
#include "commands.h"
#include "option_checks.h"
#include "program_runner.h"

namespace cartoons {
namespace {

constexpr const char* kCommand = "play";

// The program's settings for the options, or the first thing wrong with them.
pc::Expected<Settings> PlaySettings(const PlayOptions& o) {
  Settings settings = {{"CARTOONS_FRONTEND", "window"}};
  if (o.profile) {
    if (const auto profile = CheckProfile(*o.profile); !profile) return profile.error();
    settings["CARTOONS_PROFILE"] = *o.profile;
  }
  if (o.scale) settings["CARTOONS_SCALE"] = std::to_string(*o.scale);
  if (o.fullscreen) settings["CARTOONS_FULLSCREEN"] = "1";
  if (o.mute) settings["CARTOONS_MUTE"] = "1";
  if (o.at) {
    if (const auto at = CheckTime("--at", *o.at); !at) return at.error();
    settings["CARTOONS_AT"] = *o.at;
  }
  if (o.speed) {
    if (const auto speed = CheckSpeed(*o.speed); !speed) return speed.error();
    settings["CARTOONS_SPEED"] = *o.speed;
  }
  if (o.paused) settings["CARTOONS_PAUSED"] = "1";
  if (o.exit_at_end) settings["CARTOONS_EXIT_AT_END"] = "1";
  if (const auto drivers = CheckDriverDirectory(); !drivers) return drivers.error();
  pc::Expected<Settings> look = CheckLook(o.filter, o.monitor);
  if (!look) return look.error();
  settings.merge(*look);
  return settings;
}

}  // namespace

int PlayCartoon(const PlayOptions& o) {
  const pc::Expected<const Cartoon*> cartoon = CheckCartoon(o.name);
  if (!cartoon) return UsageError(kCommand, cartoon.error().message);
  const pc::Expected<Settings> settings = PlaySettings(o);
  if (!settings) return UsageError(kCommand, settings.error().message);
  if (!pc::NamedDisplays().any()) {
    return UsageError(kCommand,
                      "no display here (DISPLAY and WAYLAND_DISPLAY are unset); "
                      "`cartoons record " +
                          o.name + " --out DIR` records it instead");
  }
  const pc::Expected<int> code = RunCartoon(**cartoon, *settings);
  return code ? *code : UsageError(kCommand, code.error().message);
}

}  // namespace cartoons
