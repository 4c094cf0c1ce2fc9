/*
 * Collects the main routines of the linked cartoons without running them. Calling a cartoon's
 * renamed main() ends in the RunProgram defined here, which stores the routine in a variable that
 * the table builder reads straight after. Lookups by name then search that table.
 */
#include "in_process_cartoons.h"

#include <filesystem>
#include <stdexcept>

#include "clock/profile.h"
#include "in_process_mains.inc"
#include "pc/program.h"

namespace pc {
namespace {

void (*handed_over)() = nullptr;

}  // namespace

// A cartoon's main() calls this: the main routine is taken, not run.
int RunProgram(std::string_view, void (*main_routine)()) {
  handed_over = main_routine;
  return 0;
}

namespace testing {

const std::vector<InProcessCartoon>& InProcessCartoons() {
  struct Main {
    const char* name;
    int (*main)();
  };
  // Built on the first call and kept, so references to its entries stay valid for the rest of the
  // process.
  static const std::vector<InProcessCartoon> cartoons = [] {
    constexpr Main kMains[] = {
#include "in_process_table.inc"
    };
    std::vector<InProcessCartoon> all;
    for (const Main& m : kMains) {
      m.main();
      all.push_back({m.name, handed_over});
    }
    return all;
  }();
  return cartoons;
}

const InProcessCartoon& FindInProcessCartoon(std::string_view name) {
  for (const InProcessCartoon& c : InProcessCartoons()) {
    if (c.name == name) return c;
  }
  throw std::out_of_range("no cartoon named " + std::string(name));
}

MachineSettings CartoonSettings(std::string_view name, std::string_view profile) {
  MachineSettings settings;
  settings.program = std::string(name);
  settings.profile = FindProfile(profile);
  settings.driver_dir = CARTOONS_BIN_DIR;
  return settings;
}

// The current directory belongs to the whole process, so relative paths used afterwards resolve
// from there too.
void RunInBinDirectory() {
  std::filesystem::current_path(CARTOONS_BIN_DIR);
}

}  // namespace testing
}  // namespace pc
