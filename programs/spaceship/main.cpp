// Spaceship: a wheeled space ship is launched under the stars.
//
// On a black sky with 100 coloured stars (the same field on every run), a
// blue quarter disc in the top right corner and a light grey cratered ground,
// a space ship drives from the left edge to the middle of the 640 x 350
// screen, its wheels turning, each wheel of each drawing sounding a 1 ms
// rumble of 50 Hz; the drive has no pauses of its own and goes as fast as the
// machine draws. The ship stands while three tones rise from 700 to 1500 Hz
// (about 0.8 s each), then rises straight up to mid-screen as fast as it is
// drawn, and stays there while a title and a key prompt are drawn in a fresh
// random colour every 60 ms until a key is pressed. The key is left unread;
// the screen returns to text mode and the exit code is 0. On the default
// machine the drive takes about 3.6 s and the rise about 0.8 s.
//
// Every drawing repaints the whole picture, once on page 1 and once on
// page 2 of the two-page mode, which is page 0, the page in view: the viewer
// sees every second drawing being painted.
//
// If graphics cannot start, "Program aborted cause: " and the graphics
// library's message are written as one line, the program waits for Enter and
// ends with exit code 1.

#include <pc/console.h>
#include <pc/cp866.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "night_scene.h"
#include "ship.h"

namespace spaceship {
namespace {

constexpr auto kAbortedCause = pc::Cp866("Program aborted cause: ");
constexpr auto kTitle = pc::Cp866("Russian Space Ships The Best Ships Anywhere !!!");
constexpr auto kPressAnyKey = pc::Cp866("Press any key to exit.");

// Mode 1 of the detected driver: 640 x 350 with two pages.
constexpr std::int16_t kShipMode = 1;
constexpr std::int16_t kDriveStartX = 50;

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;
// The ship's anchor.
std::int16_t shipX = 0;
std::int16_t shipY = 0;

// Steps of two drawings, each moving the ship 1 pixel right, and a further
// pixel between steps, until a step ends at GetMaxX div 2.
void Drive() {
  const std::int16_t limit = pc::GetMaxX() / 2;
  if (limit < kDriveStartX) return;
  shipX = kDriveStartX;
  for (;;) {
    for (std::int16_t page = 1; page <= 2; ++page) {
      DrawNightScene(page);
      DrawShip(shipX, shipY, true);
      ++shipX;
    }
    if (shipX == limit) break;
    ++shipX;
  }
}

// Three sweeps from 700 to 1500 Hz, 1 ms a step, back to back.
void LaunchTones() {
  for (int sweep = 0; sweep < 3; ++sweep) {
    for (std::uint16_t hz = 700; hz <= 1500; ++hz) {
      pc::Sound(hz);
      pc::Delay(1);
    }
  }
  pc::NoSound();
}

// Two drawings a pass, each 2 pixels higher, while the ship is below mid-screen.
void Rise() {
  while (pc::GetMaxY() / 2 < shipY) {
    for (std::int16_t page = 1; page <= 2; ++page) {
      DrawNightScene(page);
      DrawShip(shipX, shipY, false);
      shipY -= 2;
    }
  }
}

// Passes of two drawings with the texts in a fresh random colour, 60 ms each,
// until a key waits; the key is not read.
void BlinkTitleUntilKey() {
  do {
    for (std::int16_t page = 1; page <= 2; ++page) {
      DrawNightScene(page);
      DrawShip(shipX, shipY, false);
      pc::SetColor(pc::Random(15));
      pc::OutTextXY(pc::GetMaxX() / 4, pc::GetMaxY() / 5, kTitle);
      pc::OutTextXY(pc::GetMaxX() / 3, pc::GetMaxY() / 4, kPressAnyKey);
      pc::Delay(60);
    }
  } while (!pc::KeyPressed());
}

void Main() {
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  const std::int16_t errorCode = pc::GraphResult();
  // Set whatever start-up gave; after a failure it only leaves a result nobody reads.
  pc::SetGraphMode(kShipMode);
  if (errorCode != pc::grOk) {
    pc::Write(kAbortedCause);
    pc::WriteLn(pc::GraphErrorMsg(errorCode));
    pc::ReadLn();
    // A failed start-up is a failure, not a success.
    pc::Halt(1);
  }

  InitStars();
  shipY = pc::GetMaxY() - pc::GetMaxY() / 5;
  wheelFrom = 345;
  wheelTo = 360;

  Drive();
  LaunchTones();
  Rise();
  BlinkTitleUntilKey();

  pc::CloseGraph();
}

}  // namespace
}  // namespace spaceship

int main() {
  return pc::RunProgram("spaceship", spaceship::Main);
}
