#include "option_checks.h"

#include <cstdio>

#include "clock/profile.h"
#include "commands.h"
#include "picture/picture_look.h"
#include "program_runner.h"

namespace cartoons {

bool CheckCartoon(const std::string& name, const Cartoon*& cartoon, std::string& error) {
  cartoon = FindCartoon(name);
  if (cartoon == nullptr) {
    error = "unknown cartoon \"" + name + "\" (`cartoons list` shows the cartoons)";
    return false;
  }
  if (!IsBuilt(*cartoon)) {
    error = "cartoon " + name + " is not built yet (no program " +
            (BinDirectory() / cartoon->name).string() + ")";
    return false;
  }
  return true;
}

bool CheckProfile(const std::string& profile, std::string& error) {
  if (pc::FindProfile(profile) != nullptr) return true;
  error = "unknown profile \"" + profile + "\" (known: " + pc::ProfileNames() + ")";
  return false;
}

bool CheckLook(const std::optional<std::string>& filter, bool monitor,
               std::map<std::string, std::string>& settings, std::string& error) {
  if (filter) {
    if (const pc::Expected<pc::ScaleFilter> parsed = pc::ParseScaleFilter(*filter); !parsed) {
      error = "--filter: " + parsed.error().message;
      return false;
    }
    settings["CARTOONS_FILTER"] = *filter;
  }
  if (monitor) settings["CARTOONS_MONITOR"] = "1";
  return true;
}

int UsageError(const char* command, const std::string& error) {
  std::fprintf(stderr, "cartoons %s: %s\n", command, error.c_str());
  return kUsageError;
}

}  // namespace cartoons
