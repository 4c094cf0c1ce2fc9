// RunProgram: sets up the machine and the frontend from the settings and runs
// a program.
#include <cstdio>
#include <exception>

#include "base/exit_codes.h"
#include "entry/frontend_registry.h"
#include "machine/run_loop.h"
#include "pc/program.h"

namespace pc {
namespace {

int StartFailed(std::string_view name, const std::string& why) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), why.c_str());
  return kExitUsage;
}

}  // namespace

int RunProgram(std::string_view name, void (*main_routine)()) {
  const std::string program(name);
  Expected<MachineSettings> settings = ReadMachineSettings(program);
  if (!settings) return StartFailed(name, settings.error().message);
  Expected<std::unique_ptr<Frontend>> frontend = MakeFrontend(program);
  if (!frontend) return StartFailed(name, frontend.error().message);
  try {
    return RunMachine(*settings, **frontend, main_routine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), e.what());
    return kExitProgramError;
  }
}

}  // namespace pc
