#include "title_screens.h"

#include <pc/console.h>
#include <pc/types.h>

#include <cstdint>

namespace river {
namespace {

// The box: its corners on the screen and the growth step 1..5.
std::int16_t boxLeft, boxTop, boxRight, boxBottom;
std::int16_t boxStep;

constexpr std::int16_t kBoxSteps = 5;

// Step k of the growth (0-based): Window(25 - k, 10 - k, 30 + 6k, 11 + k).
void SetBoxWindow() {
  const std::int16_t k = boxStep - 1;
  boxLeft = 25 - k;
  boxTop = 10 - k;
  boxRight = 30 + 6 * k;
  boxBottom = 11 + k;
  pc::Window(static_cast<std::uint8_t>(boxLeft), static_cast<std::uint8_t>(boxTop),
             static_cast<std::uint8_t>(boxRight), static_cast<std::uint8_t>(boxBottom));
}

}  // namespace

void GrowBox() {
  for (boxStep = 1; boxStep <= kBoxSteps; ++boxStep) {
    SetBoxWindow();
    pc::TextBackground(pc::Blue);
    pc::ClrScr();
    pc::Delay(5000);
  }
}

void ResetBox() {
  pc::Delay(60000);
  pc::ClrScr();
  for (boxStep = 1; boxStep <= kBoxSteps; ++boxStep) {
    SetBoxWindow();
    pc::TextBackground(pc::Blue);
    pc::Delay(5000);
  }
  pc::TextColor(pc::Magenta);
}

}  // namespace river
