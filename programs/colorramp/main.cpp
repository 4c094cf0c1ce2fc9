// Colour ramp: a text drawn 480 times down a diagonal in changing colours.
//
// In 640 x 480 graphics, "Color = 1, " is written in blue at the top-left
// corner; then "Color = Max" is written 480 times, five times a second, the
// n-th time at (n, n) in colour number n. The screen shows colour n modulo 16,
// so the colours cycle blue, green, ..., white, black; the black texts show
// only where they cross earlier ones. The texts draw only their glyphs' pixels
// and pile up into a band of streaked lettering from the top-left corner down
// to the bottom edge, the last ones cut off below it. After 96 seconds the
// picture stays while the program waits for Enter; then the screen returns to
// text mode and the exit code is 0. If graphics cannot start, the program ends
// at once in text mode with exit code 1 and writes nothing.

#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

namespace colorramp {
namespace {

// Passed by reference to InitGraph; Detect chooses both.
std::int16_t graphDriver;
std::int16_t graphMode;

// The driver directory is a single blank: no directory holds the driver
// there, so the library falls back on the current directory.
constexpr const char* kDriverDirectory = " ";

constexpr const char* kFirstText = "Color = 1, ";
constexpr const char* kRampText = "Color = Max";
constexpr std::int16_t kTexts = 480;
constexpr std::uint16_t kTextPauseMs = 200;

void Main() {
  graphDriver = pc::Detect;
  pc::InitGraph(graphDriver, graphMode, kDriverDirectory);
  if (pc::GraphResult() < 0) pc::Halt(1);

  pc::SetColor(pc::Blue);
  pc::OutText(kFirstText);

  // Colour numbers above 15 are passed on unchecked; the screen draws them
  // modulo 16.
  for (std::int16_t colorNumber = 1; colorNumber <= kTexts; ++colorNumber) {
    pc::SetColor(colorNumber);
    pc::MoveTo(colorNumber, colorNumber);
    pc::OutText(kRampText);
    pc::Delay(kTextPauseMs);
  }

  pc::ReadLn();
  pc::CloseGraph();
}

}  // namespace
}  // namespace colorramp

int main() {
  return pc::RunProgram("colorramp", colorramp::Main);
}
