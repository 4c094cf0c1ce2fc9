// The browser's one module of the whole collection: every cartoon's program
// with its main() renamed (programs/in_process_mains.cmake), started by the
// name the page gives as the only argument. The library's code is then
// downloaded once for every cartoon.
#include <cstdio>
#include <string_view>

#include "base/exit_codes.h"
#include "in_process_mains.inc"

namespace {

struct Program {
  std::string_view name;
  int (*main)();
};

constexpr Program kPrograms[] = {
#include "in_process_table.inc"
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) {
    for (const Program& program : kPrograms) {
      if (program.name == argv[1]) return program.main();
    }
  }
  std::fprintf(stderr, "collection: give the name of one of its cartoons (%s is not one)\n",
               argc == 2 ? argv[1] : "no name");
  return pc::kExitUsage;
}
