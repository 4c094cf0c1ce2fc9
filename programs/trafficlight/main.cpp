// Traffic light: the lamps change from red to green and a truck drives off.
//
// The text screen is cleared; then, in 640 x 480 graphics, a light-grey
// screen shows a two-lamp traffic light hanging on a pole from the top edge
// and a brown truck with black wheels standing at the left on a road line.
// The lower lamp lights red for 1.5 s, goes dark for 1.5 s, then the upper
// lamp lights green for 1.5 s. The truck then drives to the right edge as fast
// as the machine draws (about 2 s on the period machine) and stands there;
// the program ends at once with exit code 0, still in graphics mode, leaving
// the last picture on the screen. No key is read. If graphics cannot start,
// the graphics library halts the program at its first drawing call with its
// message and exit code 1.

#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "painters.h"

namespace trafficlight {
namespace {

// The block saved with the truck: two columns of ground on its left, the road
// line and the ground below it.
constexpr std::int16_t kBlockLeft = 28;
constexpr std::int16_t kBlockTop = 328;
constexpr std::int16_t kBlockRight = 242;
constexpr std::int16_t kBlockBottom = 453;

constexpr std::int16_t kDriveSteps = 600;

std::int16_t graphDriver = pc::Detect;
std::int16_t graphMode = 0;

void Main() {
  pc::ClrScr();
  // The result is not tested: if start-up failed, the first drawing call
  // halts the program.
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());

  DrawGround();
  DrawTrafficLight();
  DrawRoadAndTruck();

  LightLamp(kLowerLamp, pc::Red);
  pc::Delay(1500);
  LightLamp(kLowerLamp, pc::LightGray);
  pc::Delay(1500);
  LightLamp(kUpperLamp, pc::Green);
  pc::Delay(1500);

  pc::ImageBlock truckBlock =
      pc::GetMem(pc::ImageSize(kBlockLeft, kBlockTop, kBlockRight, kBlockBottom));
  pc::GetImage(kBlockLeft, kBlockTop, kBlockRight, kBlockBottom, truckBlock);

  // The drive, without a pause: the first put lands two columns right of where
  // the block was taken, each next one a column further, and the column left
  // behind keeps the block's first column, ground and road line. From step 397
  // on the block would pass the right edge and is not drawn: the truck stands
  // with its block's left edge at x = 425.
  for (std::int16_t step = 1; step <= kDriveSteps; ++step) {
    pc::PutImage(static_cast<std::int16_t>(step + 29), kBlockTop, truckBlock, pc::NormalPut);
  }
}

}  // namespace
}  // namespace trafficlight

int main() {
  return pc::RunProgram("trafficlight", trafficlight::Main);
}
