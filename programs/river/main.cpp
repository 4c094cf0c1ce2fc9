// River: a horror cartoon in a winter landscape.
//
// A blue box grows in the middle of the text screen and shows a presenter
// credit, "ПРЕДСТАВЛЯЕТ:" blinking, the subtitle and the title. Then, in
// 640 x 200 graphics, a frozen river under mountains and firs, with huts on the
// bank and a large seated animal whose tail hangs through the ice; a toothy
// fish swims through the river twice, the second time with six short beeps.
// Back on the text screen the box grows again with a rhyme, "THE END" and a
// blinking line that asks for Enter; the program ends on Enter with exit
// code 0. If graphics cannot start, the graphics library halts the program at
// its first drawing call, with its message inside the box and exit code 1.

#include <pc/console.h>
#include <pc/program.h>
#include <pc/runtime.h>
#include <pc/types.h>

#include "landscape.h"
#include "title_screens.h"

namespace river {

void Main() {
  GrowBox();

  pc::TextColor(pc::Red);
  pc::GotoXY(4, 3);
  pc::WriteLn(kCreditLine1);
  pc::GotoXY(4, 4);
  pc::WriteLn(kCreditLine2);

  pc::Delay(50000);

  pc::TextColor(pc::Magenta + 16);
  pc::GotoXY(8, 6);
  pc::WriteLn(kPresents);

  ResetBox();

  pc::GotoXY(8, 2);
  pc::WriteLn(kSubtitle);

  pc::TextColor(pc::Cyan);
  pc::GotoXY(8, 6);
  pc::WriteLn(kTitle);

  pc::Delay(60000);
  pc::ClrScr();

  GraphicsPart();

  GrowBox();

  pc::TextColor(pc::Magenta);
  pc::GotoXY(4, 3);
  pc::WriteLn(kRhymeLine1);
  pc::GotoXY(4, 4);
  pc::WriteLn(kRhymeLine2);

  pc::TextColor(pc::Cyan);
  pc::GotoXY(4, 6);
  pc::WriteLn(kAttribution);

  ResetBox();

  pc::GotoXY(12, 6);
  pc::WriteLn(kTheEnd);

  pc::TextColor(pc::DarkGray + 16);
  pc::GotoXY(2, 9);
  pc::WriteLn(kClosingLine);

  pc::ReadLn();
}

}  // namespace river

int main() {
  return pc::RunProgram("river", river::Main);
}
