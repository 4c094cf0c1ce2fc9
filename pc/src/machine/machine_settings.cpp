/*
 * Builds the settings of a run from the environment and checks them first. ReadMachineSettings
 * looks up the profile, then takes the directory from ReadDriverDirectory, and the first failure
 * is returned as an error in place of the settings.
 */
#include "machine/machine_settings.h"

#include <filesystem>
#include <utility>

#include "base/environment.h"
#include "base/install_layout.h"

namespace pc {

Expected<MachineSettings> ReadMachineSettings(const std::string& program) {
  MachineSettings s;
  s.program = program;
  std::string profile = Env("CARTOONS_PROFILE");
  if (profile.empty()) profile = "period";
  s.profile = FindProfile(profile);
  if (s.profile == nullptr) {
    return Invalid("unknown profile \"" + profile + "\" (known: " + ProfileNames() + ")");
  }
  Expected<std::string> driver_dir = ReadDriverDirectory();
  if (!driver_dir) return driver_dir.error();
  s.driver_dir = std::move(*driver_dir);
  return s;
}

Expected<std::string> ReadDriverDirectory() {
  const std::string dir = Env("CARTOONS_DRIVER_DIR");
  if (dir.empty()) {
    // Missing only from an incomplete collection.
    std::string data = DataDirectory();
    if (std::error_code ec; !std::filesystem::is_directory(data, ec)) {
      return Missing("no driver directory " + data +
                     " (the collection is incomplete; CARTOONS_DRIVER_DIR can name another)");
    }
    return data;
  }
  std::error_code ec;
  // The error_code forms do not throw on a file system error, so a path that cannot be examined is
  // refused like one that is no directory.
  if (!std::filesystem::is_directory(dir, ec)) {
    return Invalid("bad CARTOONS_DRIVER_DIR \"" + dir + "\": " +
                   (std::filesystem::exists(dir, ec) ? "not a directory" : "no such directory"));
  }
  // Relative to where it was given, wherever the program goes on to run.
  const std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  // When no absolute path can be formed, the directory is passed on as it was given.
  return ec ? dir : absolute.string();
}

}  // namespace pc
