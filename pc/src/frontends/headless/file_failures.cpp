/*
 * Prints each problem at once, remembering only whether any was a failure.
 */
#include "frontends/headless/file_failures.h"

#include <cstdio>

namespace pc {

// Nothing resets any_, so one failure sticks.
void FileFailures::Failed(const std::string& name, const std::string& why) {
  Warn(name, why);
  any_ = true;
}

void FileFailures::Warn(const std::string& name, const std::string& why) const {
  std::fprintf(stderr, "headless: %s: %s\n", dir_->PathOf(name).c_str(), why.c_str());
}

}  // namespace pc
