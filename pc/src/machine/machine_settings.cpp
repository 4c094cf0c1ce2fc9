#include "machine/machine_settings.h"

#include <filesystem>

#include "base/environment.h"
#include "base/executable_directory.h"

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
  s.driver_dir = Env("CARTOONS_DRIVER_DIR");
  if (s.driver_dir.empty()) {
    s.driver_dir = ExecutableDirectory();
  } else if (std::error_code ec; !std::filesystem::is_directory(s.driver_dir, ec)) {
    return Invalid(
        "bad CARTOONS_DRIVER_DIR \"" + s.driver_dir + "\": " +
        (std::filesystem::exists(s.driver_dir, ec) ? "not a directory" : "no such directory"));
  }
  return s;
}

}  // namespace pc
