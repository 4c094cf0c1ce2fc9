/*
 * Draws the growing text box by stepping the console window through five nested rectangles, ending
 * on the largest, where the caller's text then goes.
 */
#include "title_screens.h"

#include <pc/console.h>
#include <pc/types.h>

#include <cstdint>

namespace river {
namespace {

constexpr std::int16_t kBoxSteps = 5;

// The box at growth step 1..5: with k = step - 1, Window(25 - k, 10 - k,
// 30 + 6k, 11 + k).
void SetBoxWindow(std::int16_t step) {
  const std::int16_t k = step - 1;
  const std::int16_t left = 25 - k;
  const std::int16_t top = 10 - k;
  const std::int16_t right = 30 + 6 * k;
  const std::int16_t bottom = 11 + k;
  pc::Window(static_cast<std::uint8_t>(left), static_cast<std::uint8_t>(top),
             static_cast<std::uint8_t>(right), static_cast<std::uint8_t>(bottom));
}

}  // namespace

void GrowBox() {
  for (std::int16_t step = 1; step <= kBoxSteps; ++step) {
    SetBoxWindow(step);
    // Set before ClrScr, which fills the window with the current background colour.
    pc::TextBackground(pc::Blue);
    pc::ClrScr();
    pc::Delay(5000);
  }
}

void ResetBox() {
  pc::Delay(60000);
  // Must precede the loop: the window is still GrowBox's full box here, while step 1 shrinks it to
  // 6 x 2.
  pc::ClrScr();
  for (std::int16_t step = 1; step <= kBoxSteps; ++step) {
    SetBoxWindow(step);
    pc::TextBackground(pc::Blue);
    pc::Delay(5000);
  }
  pc::TextColor(pc::Magenta);
}

}  // namespace river
