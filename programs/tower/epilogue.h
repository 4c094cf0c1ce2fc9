// The tower cartoon's console epilogue on the 80 x 25 text screen.
//
// AskQuestion blanks the screen black, writes the question in white at
// column 25 of row 12 (the cursor stays behind it) and waits for one key,
// whatever it is; the key is not looked at (of an extended key, the second
// half stays unread). ShowClosingText turns the whole screen red, writes the
// closing line in blinking green at column 20 of row 12 and holds it for
// five pauses of 3 s.
#pragma once

#include <pc/cp866.h>

namespace tower {

inline constexpr auto kQuestion = pc::Cp866("Хочешь увидеть это еще раз? Y/N?");
inline constexpr auto kClosingLine = pc::Cp866("Хочешь не хочешь, а такое не повторяется!");

void AskQuestion();
void ShowClosingText();

}  // namespace tower
