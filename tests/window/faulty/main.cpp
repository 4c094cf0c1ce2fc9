// A program of the window tests' own that goes wrong 1.5 s of the wall clock
// after it first starts, as FAULT says: "segv", "abort", or "hang" (a loop
// that never calls the library again). Until then it writes a line every
// tenth of a second of its time. The wall clock, and not its own, so that
// the player's survey, which follows it at full speed, sees nothing wrong.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "pc/console.h"
#include "pc/program.h"
#include "pc/runtime.h"

namespace {

void GoWrong() {
  const char* fault = std::getenv("FAULT");
  const std::string how = fault != nullptr ? fault : "";
  if (how == "segv") std::raise(SIGSEGV);
  if (how == "abort") std::abort();
  for (volatile bool forever = true; forever;) {
  }
}

void Faulty() {
  static const auto started = std::chrono::steady_clock::now();
  for (int line = 0;; ++line) {
    if (std::chrono::steady_clock::now() - started > std::chrono::milliseconds(1500)) GoWrong();
    pc::WriteLn("line " + std::to_string(line));
    pc::Delay(100);
  }
}

}  // namespace

int main() {
  return pc::RunProgram("faulty", Faulty);
}
