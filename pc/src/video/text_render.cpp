// Text-mode scan-out: each cell is 9 x 16 pixels, its glyph row widened to
// nine pixels through a lookup table, then drawn in the cell's two colours.
#include "video/text_render.h"

#include "fonts/glyphs.h"

namespace pc {

namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kWidth = TextMemory::kCols * kCellWidth;
constexpr int kHeight = TextMemory::kRows * kCellHeight;
// The underline cursor of 16-line cells covers scan lines 13 and 14.
constexpr int kCursorFirstScan = 13;
constexpr int kCursorLastScan = 14;
constexpr int kBlinkHalfPeriod = 16;  // frames the blinking characters stay on, then off
constexpr int kCursorHalfPeriod = 8;  // frames the cursor stays on, then off
constexpr std::uint16_t kAllNine = 0x1FF;

bool IsLineDrawing(std::uint8_t ch) {
  return ch >= 0xC0 && ch <= 0xDF;
}

// Nine-pixel patterns of a glyph row, bit 8 leftmost: [0] with a background
// ninth column, [1] with the eighth column repeated.
struct NinePixelTable {
  std::uint16_t pattern[2][256];
  constexpr NinePixelTable() : pattern{} {
    for (int bits = 0; bits < 256; ++bits) {
      pattern[0][bits] = static_cast<std::uint16_t>(bits << 1);
      pattern[1][bits] = static_cast<std::uint16_t>((bits << 1) | (bits & 1));
    }
  }
};
constexpr NinePixelTable kNinePixels;

bool CursorShown(const TextCursor& cursor) {
  return cursor.visible && cursor.col >= 0 && cursor.col < TextMemory::kCols && cursor.row >= 0 &&
         cursor.row < TextMemory::kRows;
}

// Phase of a blink cycle: true in the first half. Flooring keeps it periodic
// for any frame number.
bool FirstHalf(std::int64_t frame, int half_period) {
  const std::int64_t q = frame >= 0 ? frame / half_period : (frame - half_period + 1) / half_period;
  return (q & 1) == 0;
}

}  // namespace

void RenderTextScreen(const TextMemory& memory, const TextCursor& cursor,
                      const std::array<Rgb, 16>& colors, std::int64_t frame, RgbImage& out) {
  if (out.width != kWidth || out.height != kHeight) out.Resize(kWidth, kHeight);
  const Glyphs8x16& font = RomFont8x16();
  const bool blink_on = FirstHalf(frame, kBlinkHalfPeriod);
  const bool cursor_on = CursorShown(cursor) && FirstHalf(frame, kCursorHalfPeriod);

  std::uint8_t* dst = out.rgb.data();
  for (int row = 0; row < TextMemory::kRows; ++row) {
    for (int scan = 0; scan < kCellHeight; ++scan) {
      const bool cursor_scan =
          cursor_on && cursor.row == row && scan >= kCursorFirstScan && scan <= kCursorLastScan;
      for (int col = 0; col < TextMemory::kCols; ++col) {
        const TextMemory::Cell& cell = memory.at(col, row);
        const Rgb fg = colors[cell.attr & 0x0F];
        const Rgb bg = colors[(cell.attr >> 4) & 0x07];
        std::uint16_t pattern = 0;
        if (cursor_scan && cursor.col == col) {
          pattern = kAllNine;
        } else if (blink_on || (cell.attr & 0x80) == 0) {
          pattern = kNinePixels.pattern[IsLineDrawing(cell.ch)][font[cell.ch * kCellHeight + scan]];
        }
        for (int bit = kCellWidth - 1; bit >= 0; --bit) {
          const Rgb& c = (pattern >> bit) & 1 ? fg : bg;
          dst[0] = c.r;
          dst[1] = c.g;
          dst[2] = c.b;
          dst += 3;
        }
      }
    }
  }
}

bool TextScreenBlinks(const TextMemory& memory, const TextCursor& cursor) {
  if (CursorShown(cursor)) return true;
  const Glyphs8x16& font = RomFont8x16();
  for (int row = 0; row < TextMemory::kRows; ++row) {
    for (int col = 0; col < TextMemory::kCols; ++col) {
      const TextMemory::Cell& cell = memory.at(col, row);
      if ((cell.attr & 0x80) == 0) continue;
      if ((cell.attr & 0x0F) == ((cell.attr >> 4) & 0x07)) continue;  // glyph invisible anyway
      for (int scan = 0; scan < kCellHeight; ++scan) {
        if (font[cell.ch * kCellHeight + scan] != 0) return true;
      }
    }
  }
  return false;
}

}  // namespace pc
