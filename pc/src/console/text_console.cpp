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
  cursor_col_ = left_;
  cursor_row_ = top_;
}

void TextConsole::ClrScr() {
  const TextMemory::Cell blank{' ', attr_};
  for (int row = top_; row <= bottom_; ++row) {
    for (int col = left_; col <= right_; ++col) memory_.Set(col, row, blank);
  }
  cursor_col_ = left_;
  cursor_row_ = top_;
}

void TextConsole::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > right_ - left_ + 1 || y > bottom_ - top_ + 1) return;
  cursor_col_ = left_ + x - 1;
  cursor_row_ = top_ + y - 1;
}

void TextConsole::TextColor(int color) {
  const auto c = static_cast<std::uint8_t>(color);
  attr_ = static_cast<std::uint8_t>((attr_ & 0x70) | (c & 0x0F) | (c > 15 ? 0x80 : 0));
}

void TextConsole::TextBackground(int color) {
  const auto c = static_cast<std::uint8_t>(color);
  attr_ = static_cast<std::uint8_t>((attr_ & 0x8F) | ((c & 0x07) << 4));
}

int TextConsole::WhereX() const {
  return cursor_col_ - left_ + 1;
}
int TextConsole::WhereY() const {
  return cursor_row_ - top_ + 1;
}

void TextConsole::Write(std::string_view cp866) {
  for (char byte : cp866) {
    const auto ch = static_cast<std::uint8_t>(byte);
    switch (ch) {
      case kCarriageReturn:
        cursor_col_ = left_;
        break;
      case kLineFeed:
        if (++cursor_row_ > bottom_) Scroll();
        break;
      case kBackspace:
        if (cursor_col_ > left_) --cursor_col_;
        break;
      case kBell:
        break;
      default:
        memory_.Set(cursor_col_, cursor_row_, {ch, attr_});
        if (++cursor_col_ > right_) {
          cursor_col_ = left_;
          if (++cursor_row_ > bottom_) Scroll();
        }
        break;
    }
  }
}

void TextConsole::NewLine() {
  Write("\r\n");
}

// Moves the window's rows up by one, blanks its bottom row in the current
// colours and keeps the cursor on that row.
void TextConsole::Scroll() {
  for (int row = top_; row < bottom_; ++row) {
    for (int col = left_; col <= right_; ++col) memory_.Set(col, row, memory_.at(col, row + 1));
  }
  const TextMemory::Cell blank{' ', attr_};
  for (int col = left_; col <= right_; ++col) memory_.Set(col, bottom_, blank);
  cursor_row_ = bottom_;
}

void TextConsole::ShowStartScreen(std::string_view program) {
  memory_.Clear();
  int col = 0;
  auto put = [&](char byte) {
    if (col < TextMemory::kCols) {
      memory_.Set(col++, 0, {static_cast<std::uint8_t>(byte), kPromptAttr});
    }
  };
  for (char byte : kPrompt) put(byte);
  for (char byte : program) put(static_cast<char>(std::toupper(static_cast<unsigned char>(byte))));
  cursor_col_ = 0;
  cursor_row_ = 1;
}

void TextConsole::AfterModeSet() {
  cursor_col_ = 0;
  cursor_row_ = 0;
}

}  // namespace pc
