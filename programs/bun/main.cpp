// Bun: a round face rolls down a road, over a bridge, past an apple tree.
//
// In 640 x 480 graphics, on a green field, a dark-grey road runs from the
// lower left to the upper right, a blue river crosses it under a bridge, and
// an apple tree stands above them. A yellow face with white eyes, red pupils
// and a smile rolls down the road from the upper right corner, cut off by the
// screen's edge at first, slowing and rising as it climbs the bridge: 97
// steps, each painted, shown for 200 ms and covered in the road's colour
// (about 19.4 s). The last face stays at the lower left until Enter; then the
// screen returns to text mode, a one-line credit is written at its top left,
// and the exit code is 0. Nothing is heard. The graphics start-up is not
// tested: if it fails, the graphics library halts the program at its first
// drawing call with its message and exit code 1.

#include <pc/console.h>
#include <pc/cp866.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstddef>
#include <cstdint>
#include <new>

#include "bun.h"
#include "speed_rules.h"

namespace bun {
namespace {

constexpr auto kCredit = pc::Cp866("Мультфильм \"Булочка\": рисунки и программа нашей команды.");

constexpr std::int16_t kLastPathX = 600;
constexpr std::uint16_t kStepMs = 200;

// Passed by reference to InitGraph, which chooses both.
std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;

// The one Bun variable: constructed in place on every pass and destroyed
// after it; its storage is never given back.
alignas(Bun) std::byte rollingBun[sizeof(Bun)];

// rollingBun.Init(px, py): sets the object up anew, which paints the face.
Bun& InitRollingBun(std::int16_t px, std::int16_t py) {
  return *new (rollingBun) Bun(px, py);
}

void Main() {
  pc::ClrScr();
  graphDriver = pc::Detect;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());

  Bun::DrawRoadAndRiver();
  Bun::DrawBridge();
  Bun::DrawTree();

  std::int16_t pathX = 1;
  std::int16_t pathY = 1;
  while (pathX <= kLastPathX) {
    Bun& bun = InitRollingBun(pathX, pathY);
    pc::Delay(kStepMs);
    // Hide and Done (the destructor) go through the table of virtual operations.
    bun.Hide(pathX, pathY);
    bun.~Bun();
    ApplySpeedRules(pathX, pathY);
  }

  // The last face, at pathX 605 and pathY 358, stays.
  InitRollingBun(pathX, pathY);
  pc::ReadLn();

  pc::CloseGraph();
  pc::Write(kCredit);
}

}  // namespace
}  // namespace bun

int main() {
  return pc::RunProgram("bun", bun::Main);
}
