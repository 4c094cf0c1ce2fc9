// Villages: a cloudy village in the rain beside a sunny village.
//
// On the left, rain falls from a dark cloud over two grey houses; on the
// right, a yellow sun flickers its rays over two light houses; across the
// screen a small steam locomotive rolls one pixel a frame along the track,
// its wheels turning. Frames are painted on the hidden page of 640 x 350
// graphics and shown by a page switch, 50 ms apart. A key ends the cartoon;
// without one it stops after frame 500 and waits for a key. Every key waiting
// is then consumed, the screen returns to text mode and the exit code is 0.
// If graphics cannot start, the graphics library's message for the error is
// written as one line and the exit code is 1.

#include <pc/bios.h>
#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "painters.h"

namespace villages {
namespace {

// The driver and mode, which graphics start-up takes by reference.
std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;
// The page that the next page switch makes visible.
std::int16_t page = 0;

constexpr std::int16_t kLastFrame = 500;

// Shows `page`, then makes the other page the drawing page.
void FlipPages() {
  pc::SetVisualPage(page);
  page ^= 1;
  pc::SetActivePage(page);
}

// Pauses through the BIOS microsecond wait; its result is of no interest.
void WaitMs(std::uint16_t ms) {
  const std::uint32_t microseconds = std::uint32_t{ms} * std::uint16_t{1000};
  pc::BiosWait(microseconds);
}

void Main() {
  // Graphics start-up: EGA, 640 x 350 with two pages.
  graphDriver = pc::EGA;
  graphMode = pc::EGAHi;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  const std::int16_t startupResult = pc::GraphResult();
  if (startupResult != pc::grOk) {
    pc::WriteLn(pc::GraphErrorMsg(startupResult));
    pc::Halt(1);
  }

  // Draw on page 1 while page 0 is shown.
  page = 0;
  pc::SetActivePage(page ^ 1);
  pc::SetVisualPage(page);

  // The frame loop: paint on the hidden page, show it, pause, look for a key.
  // A key is left in the buffer for the drain.
  std::int16_t frameNumber = 1;
  for (;;) {
    DrawFrame(frameNumber);
    FlipPages();
    WaitMs(50);
    if (pc::KeyPressed()) break;
    if (frameNumber == kLastFrame) break;
    ++frameNumber;
  }

  // Drain: wait for a key if none came, then consume every key waiting,
  // both halves of an extended key included.
  do {
    pc::ReadKey();
  } while (pc::KeyPressed());

  pc::CloseGraph();
}

}  // namespace
}  // namespace villages

int main() {
  return pc::RunProgram("villages", villages::Main);
}
