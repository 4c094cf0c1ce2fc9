/*
 * Repeats the run until it yields an exit code; each pass destroys its machine before the next
 * builds one.
 */
#include "machine/run_loop.h"

#include <optional>

#include "machine/machine.h"

namespace pc {

int RunMachine(const MachineSettings& settings, Frontend& frontend, void (*main_routine)()) {
  for (;;) {
    Machine machine(settings, frontend);
    if (const std::optional<int> code = machine.Run(main_routine)) return *code;
  }
}

}  // namespace pc
