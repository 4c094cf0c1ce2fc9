// The entry of a cartoon program. A program's main() is
//
//   int main() { return pc::RunProgram("villages", villages::Main); }
//
// RunProgram sets up the emulated machine with the frontend chosen by the
// settings (CARTOONS_FRONTEND and friends, see the README), runs the program's
// main routine, and returns its exit code (0 when the routine returns, the code
// given to Halt otherwise).
#pragma once

#include <string>
#include <string_view>

namespace pc {

int RunProgram(std::string_view name, void (*main_routine)());

// The program's fixed driver directory, where its driver and font files are:
// the directory of the program's executable unless CARTOONS_DRIVER_DIR names
// another.
std::string DriverDirectory();

}  // namespace pc
