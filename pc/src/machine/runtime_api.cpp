// The run time: console text and line input, the random generator, the
// program's driver directory, the end of the program, and the BIOS wait.
#include <cmath>

#include "machine/machine.h"
#include "pc/bios.h"
#include "pc/program.h"
#include "pc/runtime.h"

namespace pc {

namespace {

// Ticks of the real-time clock's periodic interrupt, 1024 per second.
constexpr double kRtcTickUs = static_cast<double>(kMicrosPerSecond) / 1024;

}  // namespace

void Write(std::string_view text) {
  Machine::Get().ConsoleWrite(text);
}

void WriteLn(std::string_view text) {
  Machine& m = Machine::Get();
  m.ConsoleWrite(text);
  m.ConsoleNewLine();
}

std::string ReadLn() {
  Machine& m = Machine::Get();
  m.ChargeCall();
  std::string line;
  for (;;) {
    const KeyStroke key = m.ReadKeyStroke();
    if (key.ascii == 13) break;
    if (key.ascii == 8) {
      if (!line.empty()) {
        line.pop_back();
        m.ConsoleEcho("\b \b");
      }
      continue;
    }
    if (key.ascii < 32) continue;  // extended and control keys
    const char c = static_cast<char>(key.ascii);
    line.push_back(c);
    m.ConsoleEcho(std::string_view(&c, 1));
  }
  m.console().NewLine();
  m.ConsoleRecordInput(line);
  return line;
}

std::uint16_t Random(std::uint16_t n) {
  std::uint32_t& seed = Machine::Get().random_seed();
  seed = seed * 134775813u + 1u;
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(seed) * n) >> 32);
}

std::string DriverDirectory() {
  return Machine::Get().settings().driver_dir;
}

void Halt(int code) {
  Machine::Get().Exit(code);
}

bool BiosWait(std::uint32_t microseconds) {
  Machine& m = Machine::Get();
  m.ChargeCall();
  const double ticks = std::ceil(static_cast<double>(microseconds) / kRtcTickUs);
  m.Spend(ticks * kRtcTickUs);
  return true;
}

}  // namespace pc
