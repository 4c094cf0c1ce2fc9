#include "option_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "clock/profile.h"
#include "commands.h"
#include "machine/machine_settings.h"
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

bool CheckDriverDirectory(std::string& error) {
  const pc::Expected<std::string> dir = pc::ReadDriverDirectory();
  if (dir) return true;
  error = dir.error().message;
  return false;
}

bool CheckOutDirectory(const std::filesystem::path& out, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(out, ec) && !fs::is_directory(out, ec)) {
    error = "--out " + out.string() + " is not a directory";
    return false;
  }
  fs::path existing = out;
  while (!fs::exists(existing, ec) && existing.has_relative_path()) {
    existing = existing.parent_path();
  }
  if (!fs::is_directory(existing, ec)) {
    error = "cannot create --out directory " + out.string() + ": " + existing.string() +
            " is not a directory";
    return false;
  }
  if (access(existing.c_str(), W_OK | X_OK) != 0) {
    error = (existing == out
                 ? "cannot write into --out directory " + out.string()
                 : "cannot create --out directory " + out.string() + " in " + existing.string()) +
            ": " + std::strerror(errno);
    return false;
  }
  return true;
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
