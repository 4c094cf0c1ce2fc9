// Cloud over the sun: evening falls on a small landscape.
// Shares no code with cloudnight on purpose: each cartoon has its own script and its own cloud.
//
// On the 640 x 350 graphics screen, green ground, a sky, and a red house with
// two cyan windows and a brown roof. A grey cloud with red eyes and a green
// smile drifts from the left towards a yellow sun whose rays twinkle between
// an upright and a diagonal cross, one pixel every 100 ms (371 steps, 37.1 s);
// from the 22nd step on the sky darkens from a pale yellow to a deep blue.
// When the cloud covers the sun the windows light up yellow, and the cloud
// drifts on to the right edge, one pixel every 150 ms (201 steps, 30.15 s),
// uncovering a grey sun; it stops at the edge for the last four steps. There
// is no sound. The program then waits for Enter (other keys do not end the
// wait) and ends with exit code 0, leaving the last picture on the screen in
// graphics mode. The start-up result is not
// examined: if graphics cannot start, the graphics library halts the program
// at its first palette call with its message and exit code 1.

#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "cloud.h"
#include "drift.h"
#include "scene.h"
#include "suns.h"

namespace cloudsun {
namespace {

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;

void Main() {
  graphDriver = pc::VGA;
  graphMode = pc::VGAMed;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());

  // The sky's colour, which the background shows as well from here on.
  SetSkyShade(0);
  pc::SetBkColor(pc::LightBlue);
  pc::ClearDevice();

  // The blocks are drawn on the page in view; DrawScene clears them away.
  const pc::ImageBlock cloudImage = CaptureCloud();
  const auto [sunPlus, sunCross, sunGrey] = CaptureSuns();

  DrawScene();
  DriftTowardsSun(cloudImage, sunPlus, sunCross);
  PaintWindows(pc::Yellow);
  DriftAway(cloudImage, sunGrey);

  // No CloseGraph: the last picture stays on the screen after the end.
  pc::ReadLn();
}

}  // namespace
}  // namespace cloudsun

int main() {
  return pc::RunProgram("cloudsun", cloudsun::Main);
}
