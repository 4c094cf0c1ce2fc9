/*
 * Paints two text screens, the first held until a key, the second by time.
 */
#include "epilogue.h"

#include <pc/console.h>
#include <pc/runtime.h>
#include <pc/types.h>

#include <cstdint>

namespace tower {

void AskQuestion() {
  pc::TextBackground(pc::Black);
  // Clears in the background set above and homes the cursor, so GotoXY must follow.
  pc::ClrScr();
  pc::TextColor(pc::White);
  pc::GotoXY(25, 12);
  pc::Write(kQuestion);
  pc::ReadKey();
}

void ShowClosingText() {
  pc::TextBackground(pc::Red);
  pc::ClrScr();
  pc::TextColor(pc::Green + 16);  // 18: green, blinking
  pc::GotoXY(20, 12);
  pc::Write(kClosingLine);
  for (std::uint8_t waitCounter = 1; waitCounter <= 5; ++waitCounter) pc::Delay(3000);
}

}  // namespace tower
