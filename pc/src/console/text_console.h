// The console library's view of the text screen: the text window and the
// colours of what is written next, over the card's text memory, which holds
// the characters and the cursor.
//
// Positions given to Window and GotoXY are 1-based; GotoXY is relative to the
// window. Write wraps at the window's right edge and scrolls the window alone
// (the new bottom row blank in the current colours).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "video/text_memory.h"

namespace pc {

class TextConsole {
 public:
  explicit TextConsole(TextMemory& memory) : memory_(memory) {}

  // Invalid corners (outside 1..80 x 1..25, or reversed) leave the window.
  void Window(int x1, int y1, int x2, int y2);
  void ClrScr();
  void GotoXY(int x, int y);       // outside the window: ignored
  void TextColor(int color);       // above 15: low four bits plus blink
  void TextBackground(int color);  // low three bits
  int WhereX() const;              // 1-based, relative to the window
  int WhereY() const;

  // A 0-based screen position.
  struct CellPos {
    int col = 0, row = 0;
  };

  // Writes code page 866 text at the cursor. Carriage return, line feed,
  // backspace and bell act as control characters; everything else is shown.
  // `shown`, when given, gets where each shown character is when the write
  // is done (a scroll within it moves them up; one scrolled off the window
  // gets row -1).
  void Write(std::string_view cp866, std::vector<CellPos>* shown = nullptr);
  void NewLine();  // carriage return and line feed

  // The program starts on the screen it was started from: a prompt with its
  // name typed on it, the cursor on the next line.
  void ShowStartScreen(std::string_view program);
  // After a mode set: the cursor at the screen's top-left corner; window and
  // colours are kept.
  void AfterModeSet();

  // 0-based screen position of the cursor.
  int cursor_col() const { return memory_.cursor().col; }
  int cursor_row() const { return memory_.cursor().row; }
  std::uint8_t attribute() const { return attr_; }

 private:
  void Scroll(std::vector<CellPos>* shown);
  void MoveCursor(int col, int row) { memory_.SetCursor(col, row); }
  TextMemory& memory_;
  int left_ = 0, top_ = 0, right_ = TextMemory::kCols - 1, bottom_ = TextMemory::kRows - 1;
  std::uint8_t attr_ = 0x07;
};

}  // namespace pc
