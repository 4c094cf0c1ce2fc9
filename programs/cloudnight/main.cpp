// Cloud at night: the cloud with a face drifts over the sun in the dark.
// Shares no code with cloudsun on purpose: each cartoon has its own script and its own cloud.
//
// On the 640 x 350 graphics screen, a black sky over green ground hatched
// with thin slanting lines, and a red house with one round black window under
// a brown roof. A grey cloud with red eyes and a green smile drifts from the
// left towards a yellow sun whose rays twinkle between an upright and a
// diagonal cross, one pixel every 100 ms (371 steps, 37.1 s), until it covers
// the sun; then the window lights up yellow. There is no sound. The program
// waits for Enter (other keys do not end the wait), returns to text mode and
// ends with exit code 0. The driver file is
// looked up in the current directory. The start-up result is not examined:
// if graphics cannot start, the graphics library halts the program at its
// first call, SetBkColor, with its message and exit code 1.

#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "cloud.h"
#include "drift.h"
#include "scene.h"
#include "suns.h"

namespace cloudnight {
namespace {

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;

// An empty driver directory: the current one.
constexpr const char* kDriverDirectory = "";

void Main() {
  graphDriver = pc::VGA;
  graphMode = pc::VGAMed;
  pc::InitGraph(graphDriver, graphMode, kDriverDirectory);
  pc::SetBkColor(pc::Black);
  pc::ClearDevice();

  // The blocks are drawn on the page in view; DrawScene clears them away.
  const pc::ImageBlock cloudImage = CaptureCloud();
  const auto [sunPlus, sunCross] = CaptureSuns();

  DrawScene();
  DriftTowardsSun(cloudImage, sunPlus, sunCross);
  LightWindow();

  pc::ReadLn();
  pc::CloseGraph();
}

}  // namespace
}  // namespace cloudnight

int main() {
  return pc::RunProgram("cloudnight", cloudnight::Main);
}
