#include <map>

#include "base/environment.h"
#include "commands.h"
#include "option_checks.h"
#include "program_runner.h"

namespace cartoons {
namespace {

constexpr const char* kCommand = "play";

bool DisplayPresent() {
  return !pc::Env("DISPLAY").empty() || !pc::Env("WAYLAND_DISPLAY").empty();
}

}  // namespace

int PlayCartoon(const PlayOptions& o) {
  std::string error;
  const Cartoon* cartoon = nullptr;
  if (!CheckCartoon(o.name, cartoon, error)) return UsageError(kCommand, error);
  std::map<std::string, std::string> settings = {{"CARTOONS_FRONTEND", "window"}};
  if (o.profile) {
    if (!CheckProfile(*o.profile, error)) return UsageError(kCommand, error);
    settings["CARTOONS_PROFILE"] = *o.profile;
  }
  if (o.scale) settings["CARTOONS_SCALE"] = std::to_string(*o.scale);
  if (o.fullscreen) settings["CARTOONS_FULLSCREEN"] = "1";
  if (o.mute) settings["CARTOONS_MUTE"] = "1";
  if (!CheckDriverDirectory(error)) return UsageError(kCommand, error);
  if (!CheckLook(o.filter, o.monitor, settings, error)) return UsageError(kCommand, error);
  if (!DisplayPresent()) {
    return UsageError(kCommand,
                      "no display here (DISPLAY and WAYLAND_DISPLAY are unset); "
                      "`cartoons record " +
                          o.name + " --out DIR` records it instead");
  }
  const int code = RunCartoon(*cartoon, settings, error);
  if (code < 0) return UsageError(kCommand, error);
  return code;
}

}  // namespace cartoons
