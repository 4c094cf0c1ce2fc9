/*
 * Lists the cartoons in two passes over the manifest: the longest name, found first, sets the
 * column where the descriptions start.
 */
#include <algorithm>
#include <cstdio>

#include "commands.h"
#include "manifest.h"
#include "program_runner.h"

namespace cartoons {

int ListCartoons() {
  std::size_t width = 0;
  for (const Cartoon& c : Manifest()) width = std::max(width, c.name.size());
  for (const Cartoon& c : Manifest()) {
    // The precision bounds each read, so neither text needs a null at its end.
    std::printf("%-*.*s  %.*s%s\n", static_cast<int>(width), static_cast<int>(c.name.size()),
                c.name.data(), static_cast<int>(c.description.size()), c.description.data(),
                IsBuilt(c) ? "" : " (not built yet)");
  }
  return pc::kExitOk;
}

}  // namespace cartoons
