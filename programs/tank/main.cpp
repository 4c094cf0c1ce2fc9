// Tank: a tank drives left and fires a blinking shell.
//
// On a magenta background a green-outlined tank with a light grey hatched
// turret, gun, hull and track and dark grey wheels moves 25 pixels to the
// left: it is cleared away and redrawn 26 times in view, one pixel further
// left each time, as fast as the machine draws. Then the shell, a small white
// ring just ahead of the muzzle, blinks 150 ms on and 150 ms off for 26 steps
// while it creeps one pixel left a step; each ring is erased in colour 0,
// which shows the magenta background. The screen returns to text mode and the
// program ends by itself with exit code 0; no key is read. If graphics cannot
// start, the graphics library's message for the error is written as one line
// and the exit code is 1.

#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "tank.h"

namespace tank {
namespace {

// Passed by reference to InitGraph; Detect chooses both.
std::int16_t graphDriver;
std::int16_t graphMode;

// The offsets 0..25 of the drive's frames and of the shot's steps.
constexpr std::int16_t kLastOffset = 25;
// How long the shell is shown, and then hidden, at each step.
constexpr std::uint16_t kBlinkMs = 150;

void Main() {
  graphDriver = pc::Detect;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  const std::int16_t errorCode = pc::GraphResult();
  if (errorCode != pc::grOk) {
    pc::WriteLn(pc::GraphErrorMsg(errorCode));
    pc::Halt(1);
  }

  // The drive: every frame cleared and drawn in view, with no pause.
  for (std::int16_t offset = 0; offset <= kLastOffset; ++offset) {
    pc::ClearDevice();
    pc::SetBkColor(pc::Magenta);
    pc::SetColor(pc::Green);
    DrawTank(offset);
  }

  // The shot, from the tank left as drawn at the last offset.
  for (std::int16_t offset = 0; offset <= kLastOffset; ++offset) {
    DrawShell(offset, pc::White);
    pc::Delay(kBlinkMs);
    DrawShell(offset, pc::Black);
    pc::Delay(kBlinkMs);
  }

  pc::CloseGraph();
}

}  // namespace
}  // namespace tank

int main() {
  return pc::RunProgram("tank", tank::Main);
}
