// The text window over the card's text memory: cursor movement, wrapping at
// the window's right edge and scrolling of the window's cells alone.
#include "console/text_console.h"

#include <cctype>

namespace pc {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kBell = 7;

constexpr std::string_view kPrompt = "C:\\CARTOONS>";
constexpr std::uint8_t kPromptAttr = 0x07;

}  // namespace

void TextConsole::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > TextMemory::kCols || y2 > TextMemory::kRows || x1 > x2 || y1 > y2) {
    return;
  }
  left_ = x1 - 1;
  top_ = y1 - 1;
  right_ = x2 - 1;
  bottom_ = y2 - 1;
  // The cursor goes to the new window's top-left corner, as a position kept from the old window
  // could lie outside the new one. An invalid call returned earlier, so it moves nothing.
  MoveCursor(left_, top_);
}

void TextConsole::ClrScr() {
  const TextMemory::Cell blank{' ', attr_};
  for (int row = top_; row <= bottom_; ++row) {
    for (int col = left_; col <= right_; ++col) memory_.Set(col, row, blank);
  }
  MoveCursor(left_, top_);
}

void TextConsole::GotoXY(int x, int y) {
  // The limits are the window's own size: after Window(11, 5, 20, 10), left_ is 10 and right_ is
  // 19, so x may be 1 to 10, and x = 1 lands on screen column 10.
  if (x < 1 || y < 1 || x > right_ - left_ + 1 || y > bottom_ - top_ + 1) return;
  MoveCursor(left_ + x - 1, top_ + y - 1);
}

void TextConsole::TextColor(int color) {
  const auto c = static_cast<std::uint8_t>(color);
  // The mask 0x70 keeps the background, while blink is set or cleared anew by each call. Colour 20
  // over attribute 0x17 gives 0x10 | 0x04 | 0x80 = 0x94; colour 4 after that gives 0x14, without
  // blink.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x0F) | (c > 15 ? 0x80 : 0));
}

void TextConsole::TextBackground(int color) {
  const auto c = static_cast<std::uint8_t>(color);
  // The mask 0x8F keeps the foreground and the blink bit, so the two colour calls can come in
  // either order.
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((c & 0x07) << 4));
}

int TextConsole::WhereX() const {
  return cursor_col() - left_ + 1;
}
int TextConsole::WhereY() const {
  return cursor_row() - top_ + 1;
}

void TextConsole::Write(std::string_view cp866, std::vector<CellPos>* shown) {
  int col = cursor_col();
  int row = cursor_row();
  // Moves down a row, scrolling the window below its last row.
  const auto line_feed = [&] {
    if (++row > bottom_) {
      Scroll(shown);
      row = bottom_;
    }
  };
  for (char byte : cp866) {
    const auto ch = static_cast<std::uint8_t>(byte);
    switch (ch) {
      case kCarriageReturn:
        col = left_;
        break;
      case kLineFeed:
        line_feed();
        break;
      case kBackspace:
        // Backspace moves without erasing and stops at the window's left edge; it does not go back
        // to the row above.
        if (col > left_) --col;
        break;
      case kBell:
        break;
      default:
        memory_.Set(col, row, {ch, attr_});
        // The position is noted before the wrap below, so that a scroll caused by this very
        // character moves its entry too.
        if (shown != nullptr) shown->push_back({col, row});
        // The wrap comes as soon as the last column is filled, not with the next character:
        // filling the bottom row's last cell scrolls the window at once.
        if (++col > right_) {
          col = left_;
          line_feed();
        }
        break;
    }
  }
  MoveCursor(col, row);
}

void TextConsole::NewLine() {
  Write("\r\n");
}

// Moves the window's rows up by one and blanks its bottom row in the current
// colours; the positions in `shown` go with their characters.
void TextConsole::Scroll(std::vector<CellPos>* shown) {
  // Rows are copied from the top down, so each one is read before it is overwritten.
  for (int row = top_; row < bottom_; ++row) {
    for (int col = left_; col <= right_; ++col) memory_.Set(col, row, memory_.at(col, row + 1));
  }
  const TextMemory::Cell blank{' ', attr_};
  for (int col = left_; col <= right_; ++col) memory_.Set(col, bottom_, blank);
  if (shown == nullptr) return;
  for (CellPos& cell : *shown) {
    // An entry already at row -1 is below top_ and is skipped here, so it keeps that mark through
    // further scrolls.
    if (cell.col < left_ || cell.col > right_ || cell.row < top_ || cell.row > bottom_) continue;
    cell.row = cell.row == top_ ? -1 : cell.row - 1;
  }
}

void TextConsole::ShowStartScreen(std::string_view program) {
  memory_.Clear();
  int col = 0;
  auto put = [&](char byte) {
    // What does not fit in the first row is dropped, not wrapped.
    if (col < TextMemory::kCols) {
      memory_.Set(col++, 0, {static_cast<std::uint8_t>(byte), kPromptAttr});
    }
  };
  for (char byte : kPrompt) put(byte);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char byte : program) put(static_cast<char>(std::toupper(static_cast<unsigned char>(byte))));
  MoveCursor(0, 1);
}

void TextConsole::AfterModeSet() {
  MoveCursor(0, 0);
}

}  // namespace pc
