// The river cartoon's console screens: the blue box in the middle of the text
// screen that grows in five sizes, and the texts shown in it.
//
// GrowBox grows the box from 6 x 2 to 34 x 10 cells, blanking it blue at each
// size, 5 seconds apart (25 s). ResetBox waits a minute, blanks the box, steps
// through the five sizes again without blanking (only the cursor moves to the
// top-left cell of each) and sets the text colour to magenta (85 s). Both
// leave the window at its full size, screen columns 21..54, rows 6..15, so
// GotoXY positions afterwards are relative to that box.
//
// The texts are code page 866 bytes, for WriteLn.
#pragma once

#include <pc/cp866.h>

namespace river {

void GrowBox();
void ResetBox();

// The presenter credit, two lines of at most 31 characters each.
inline constexpr auto kCreditLine1 = pc::Cp866("Творческое объединение");
inline constexpr auto kCreditLine2 = pc::Cp866("\"Зимняя прорубь\"");
inline constexpr auto kPresents = pc::Cp866("ПРЕДСТАВЛЯЕТ:");
inline constexpr auto kSubtitle = pc::Cp866("Мультфильм ужасов");
inline constexpr auto kTitle = pc::Cp866("ТУМАНОРЬ");

inline constexpr auto kRhymeLine1 = pc::Cp866(" Рыбка плавает по дну -");
inline constexpr auto kRhymeLine2 = pc::Cp866(" не поймаешь ни одну!!!");
inline constexpr auto kAttribution = pc::Cp866("( русская-народная мудрость)");
inline constexpr auto kTheEnd = pc::Cp866("THE END");
// 33 characters: written from box column 2 it fills the row to the box's
// right edge, so the box scrolls up one row.
inline constexpr auto kClosingLine = pc::Cp866("Спасибо за вниание. Нажмите ENTER");

}  // namespace river
