// RunProgram: sets up the machine from the settings and runs a program.
#include "pc/program.h"

#include <cstdio>
#include <exception>

#include "clock/profile.h"
#include "frontends/registry.h"
#include "machine/machine.h"

namespace pc {

// Returns 2 when the settings or the frontend cannot be made, before any machine exists, and 3
// when an exception escapes the machine's setup or Run; otherwise the result is Run's. The name is
// printed with an explicit length because a string_view need not end in a null.
int RunProgram(std::string_view name, void (*main_routine)()) {
  std::string error;
  std::optional<Settings> settings = ReadSettings(std::string(name), error);
  if (!settings) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
    return 2;
  }
  const Profile* profile = FindProfile(settings->profile);
  std::unique_ptr<Frontend> frontend = MakeFrontend(*settings, error);
  if (!frontend) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), error.c_str());
    return 2;
  }
  try {
    Machine machine(std::move(*settings), std::move(frontend), *profile);
    return machine.Run(main_routine);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), e.what());
    return 3;
  }
}

// Needs a live machine, so it can be called only while a program runs.
std::string DriverDirectory() {
  return Machine::Get().settings().driver_dir;
}

}  // namespace pc
