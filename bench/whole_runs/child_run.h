// Runs a command to its end as a child process (no shell, no search path),
// its standard output discarded, and measures it: wall time, the processor
// time of it and of the children it waited for, and the largest resident
// memory any of them reached.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct ChildRun {
  int exit_code = -1;  // 128 + the signal when a signal ended it
  double wall_s = 0;
  double cpu_s = 0;  // user and system
  long peak_kb = 0;  // largest resident set, in KiB
};

// False, with the reason in `error`, when the command could not be started.
bool RunChild(const std::vector<std::string>& argv, ChildRun& run, std::string& error);

}  // namespace bench
