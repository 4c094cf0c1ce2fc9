// Spinning star: a pulsing, turning star bouncing about a black screen.
//
// An eight-pointed blue star turns clockwise by one degree a frame while its
// four main points and its four intermediate points grow and shrink in turn,
// between 70 and 130 pixels; a small circle at its centre takes the next of
// the 16 colours every 45 frames, black first. The star drifts diagonally, up
// and to the left first, and turns back on each axis when its centre passes
// fixed bounds. Each frame clears the visible screen and draws the star on it
// (so it flickers), then pauses 200 ms; nothing is heard. A key ends the
// cartoon at the end of that frame's pause, with exit code 0; the key stays
// unread in the key buffer and the last frame stays on the screen in graphics
// mode. The start-up result is not examined: if graphics cannot start, the
// graphics library halts the program at its first drawing call with its
// message and exit code 1, in text mode.

#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "star.h"

namespace spinstar {
namespace {

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;
// The turn of the star in degrees, 1..3599 and back to 0.
std::int16_t angle = 0;
std::int16_t centreX = 0;
std::int16_t centreY = 0;
// The step of the centre per frame.
std::int16_t speedX = 0;
std::int16_t speedY = 0;

// A thickness between NormWidth and ThickWidth, passed on as asked.
constexpr std::uint16_t kLineThickness = 2;
constexpr std::uint16_t kFramePauseMs = 200;
// Ten turns: the point lengths, the turn and the colours all repeat there.
constexpr std::int16_t kAngleWrap = 3600;

// The centre turns back once it has passed these, on the frame after.
constexpr std::int16_t kLeftBound = 130;
constexpr std::int16_t kRightBound = 510;
constexpr std::int16_t kTopBound = 130;
constexpr std::int16_t kBottomBound = 350;

// A speed of -4..4 pixels a frame.
std::int16_t RandomSpeed() {
  return static_cast<std::int16_t>(pc::Random(9) - 4);
}

// Tested on the centre before this frame's step, in this order.
void BounceOffBounds() {
  if (centreX > kRightBound) speedX = static_cast<std::int16_t>(-speedX);
  if (centreX < kLeftBound) speedX = static_cast<std::int16_t>(-speedX);
  if (centreY > kBottomBound) speedY = static_cast<std::int16_t>(-speedY);
  if (centreY < kTopBound) speedY = static_cast<std::int16_t>(-speedY);
}

void StepCentre() {
  centreX = static_cast<std::int16_t>(centreX + speedX);
  centreY = static_cast<std::int16_t>(centreY + speedY);
}

void Main() {
  // Graphics start-up, detected: 640 x 480 on VGA hardware.
  graphDriver = pc::Detect;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  pc::SetBkColor(pc::Black);
  pc::SetLineStyle(pc::SolidLn, 0, kLineThickness);

  // The unseeded generator gives -4 for both: up and to the left. The y
  // speed takes the first draw.
  angle = 0;
  speedY = RandomSpeed();
  speedX = RandomSpeed();
  centreX = 320;
  centreY = 240;

  // Each frame on the visible screen, until a key, which is left unread.
  do {
    angle = static_cast<std::int16_t>((angle + 1) % kAngleWrap);
    pc::ClearDevice();
    BounceOffBounds();
    StepCentre();
    DrawStar(centreX, centreY, angle);
    pc::Delay(kFramePauseMs);
  } while (!pc::KeyPressed());
}

}  // namespace
}  // namespace spinstar

int main() {
  return pc::RunProgram("spinstar", spinstar::Main);
}
