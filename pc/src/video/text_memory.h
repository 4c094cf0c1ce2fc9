// The card's text memory: 80 x 25 cells, each a code page 866 character and
// an attribute byte (foreground 0..15 in bits 0..3, background 0..7 in bits
// 4..6, blink in bit 7), and the position of the hardware cursor. The console
// writes both; the card shows them. `generation` counts changes, so the card
// knows when the picture may have changed.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// 0-based screen position; an invisible cursor or one off the screen is not
// drawn.
struct TextCursor {
  int col = 0;
  int row = 0;
  bool visible = true;
};

class TextMemory {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;

  struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
  };

  // 0-based column and row.
  const Cell& at(int col, int row) const { return cells_[row * kCols + col]; }
  void Set(int col, int row, Cell cell) {
    cells_[row * kCols + col] = cell;
    ++generation_;
  }
  // Every cell blank in light grey on black, as after a mode set.
  void Clear() {
    cells_.fill(Cell{});
    ++generation_;
  }

  const TextCursor& cursor() const { return cursor_; }
  void SetCursor(int col, int row) {
    if (col == cursor_.col && row == cursor_.row) return;
    cursor_.col = col;
    cursor_.row = row;
    ++generation_;
  }

  std::uint64_t generation() const { return generation_; }

 private:
  std::array<Cell, kCols * kRows> cells_{};
  TextCursor cursor_;
  std::uint64_t generation_ = 0;
};

}  // namespace pc
