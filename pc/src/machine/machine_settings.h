// What the machine of one program run is set up with: the program's name, the
// machine profile and the program's fixed driver directory. Read from
//
//   CARTOONS_PROFILE     machine profile, e.g. period (default) or instant
//   CARTOONS_DRIVER_DIR  the driver directory (default: the collection's data
//                        directory, base/install_layout.h: the program's own
//                        directory in a build tree), relative to the current
//                        directory; one that does not exist is refused, and
//                        so is a missing data directory
//
// The frontends read their own options (see frontends/).
#pragma once

#include <string>

#include "base/expected.h"
#include "clock/profile.h"

namespace pc {

struct MachineSettings {
  std::string program;
  const Profile* profile = nullptr;
  std::string driver_dir;
};

Expected<MachineSettings> ReadMachineSettings(const std::string& program);

// The driver directory alone, as ReadMachineSettings reads and checks it,
// made absolute where it was given relative (the launcher checks it, and
// passes it on so, before it starts a program in another directory).
Expected<std::string> ReadDriverDirectory();

}  // namespace pc
