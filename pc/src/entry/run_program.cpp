// RunProgram: sets up the machine and the frontend from the settings and runs
// a program.
#include <cstdio>
#include <exception>

#include "base/exit_codes.h"
#include "base/stop_signals.h"
#include "entry/frontend_registry.h"
#include "pc/program.h"

namespace pc {
namespace {

int StartFailed(std::string_view name, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), why.c_str());
  return kExitUsage;
}

}  // namespace

int RunProgram(std::string_view name, void (*main_routine)()) {
  // A stop from here to the end is seen (the launcher starts the program
  // with the stop signals blocked until now): before the frontend is made
  // nothing is there to finish and the program ends at once; after, the run
  // ends at its first retrace with its files finished.
  const StopSignalGuard stop_signals;
  IgnoreWriteSignals();
  const std::string program(name);
  Expected<MachineSettings> settings = ReadMachineSettings(program);
  if (!settings) return StartFailed(name, settings.error().message);
  if (StopSignalGuard::Received() != 0) return StoppedExitCode();
  Expected<std::unique_ptr<FrontendRun>> run = MakeFrontend(*settings, main_routine);
  if (!run) return StartFailed(name, run.error().message);
  try {
    return (*run)->Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), e.what());
    return kExitProgramError;
  }
}

}  // namespace pc
