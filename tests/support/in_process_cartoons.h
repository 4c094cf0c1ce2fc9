// The cartoons inside this process: each cartoon's program built with its
// main() renamed (programs/CMakeLists.txt), so that a test or a benchmark
// runs its main routine on a machine with a frontend of its own:
//
//   const InProcessCartoon& river = FindInProcessCartoon("river");
//   RunMachine(CartoonSettings("river", "period"), frontend, river.main_routine);
//
// A binary that links this has its own pc::RunProgram, which only hands
// over the main routine; the programs' frontends are not in it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/machine_settings.h"

namespace pc::testing {

struct InProcessCartoon {
  std::string name;
  void (*main_routine)() = nullptr;
};

// Every cartoon built, in the list's order.
const std::vector<InProcessCartoon>& InProcessCartoons();
// Throws std::out_of_range for a name that is not one.
const InProcessCartoon& FindInProcessCartoon(std::string_view name);

// The settings a cartoon runs with: the profile, and the build's driver
// directory.
MachineSettings CartoonSettings(std::string_view name, std::string_view profile);
// Makes the build's bin directory the current one, where the launcher
// starts the programs (a program given an empty driver directory looks
// there).
void RunInBinDirectory();

}  // namespace pc::testing
