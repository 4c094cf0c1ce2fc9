// The console library: the 80 x 25 text screen, pauses, the speaker and the
// keyboard.
//
// Cells are addressed 1-based by column and row, relative to the text window.
// TextColor takes 0..15; a value above 15 keeps its low four bits and blinks.
// TextBackground takes 0..7. Delay and the waits for keys run in virtual time.
#pragma once

#include <cstdint>

namespace pc {

void ClrScr();
void GotoXY(std::uint8_t x, std::uint8_t y);
void Window(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2);
void TextColor(std::uint8_t color);
void TextBackground(std::uint8_t color);
std::uint8_t WhereX();
std::uint8_t WhereY();

void Delay(std::uint16_t ms);

// Sound starts a tone (0..18 Hz changes nothing); NoSound stops it.
void Sound(std::uint16_t hz);
void NoSound();

// KeyPressed: a key (or the second half of an extended key) waits; it is not
// read. ReadKey waits for one key; an extended key comes as 0, then its scan
// code.
bool KeyPressed();
char ReadKey();

}  // namespace pc
