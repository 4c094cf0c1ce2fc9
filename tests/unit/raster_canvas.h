// A small page for the drawing-core tests: pixels with guard bands around
// them to catch writes outside the surface, and pictures to compare against,
// one character per pixel ('.' colour 0, hex digits 1..f for 1..15).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "raster/raster.h"

namespace pc::raster::testing {

// One buffer holds a guard band, the pixels row by row, and a second guard band. Drawing code gets
// a pointer to the pixels through surface(), and the tests read the result back with at(), Count()
// or Picture().
class Canvas {
 public:
  // Lies above the colours 0 to 15, so a stray write of a drawing colour cannot look like an
  // untouched guard.
  static constexpr std::uint8_t kGuard = 0xA5;
  static constexpr std::size_t kGuardBytes = 64;

  Canvas(int width, int height, std::uint8_t color = 0)
      : width_(width),
        height_(height),
        bytes_(kGuardBytes * 2 + static_cast<std::size_t>(width) * height, kGuard) {
    // The buffer starts out as guard bytes throughout and only the middle is recoloured. For 10 x
    // 7 that is bytes 64 to 133 of 198.
    std::fill(begin(), begin() + static_cast<std::size_t>(width) * height, color);
  }

  // A canvas holding the picture, rows of equal length.
  static Canvas FromPicture(const std::vector<std::string>& rows) {
    // The first row sets the width, so the picture needs at least one row.
    Canvas c(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < c.height_; ++y) {
      for (int x = 0; x < c.width_; ++x) c.set(x, y, FromChar(rows[y][x]));
    }
    return c;
  }

  // The surface points into this canvas's own buffer, so the canvas must outlive it.
  Surface surface() { return {begin(), width_, height_}; }
  int width() const { return width_; }
  int height() const { return height_; }

  // No bounds check: x equal to the width gives the first pixel of the next row, or a guard byte
  // after the last row.
  std::uint8_t at(int x, int y) const {
    return bytes_[kGuardBytes + static_cast<std::size_t>(y) * width_ + x];
  }
  void set(int x, int y, std::uint8_t c) {
    bytes_[kGuardBytes + static_cast<std::size_t>(y) * width_ + x] = c;
  }

  int Count(std::uint8_t color) const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) n += at(x, y) == color;
    }
    return n;
  }

  // Notices changes within 64 bytes before or after the pixels. A write past the end of an inner
  // row lands in the next row and has to be caught by comparing the picture.
  bool GuardsIntact() const {
    const std::size_t area = static_cast<std::size_t>(width_) * height_;
    for (std::size_t i = 0; i < kGuardBytes; ++i) {
      if (bytes_[i] != kGuard || bytes_[kGuardBytes + area + i] != kGuard) return false;
    }
    return true;
  }

  std::vector<std::string> Picture() const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) row += ToChar(at(x, y));
      rows.push_back(row);
    }
    return rows;
  }

 private:
  std::uint8_t* begin() { return bytes_.data() + kGuardBytes; }

  // Only a true 0 becomes '.'. Colour 16 has the same low four bits but shows as '0', so it does
  // not pass for black.
  static char ToChar(std::uint8_t c) { return c == 0 ? '.' : "0123456789abcdef"[c & 15]; }
  static std::uint8_t FromChar(char ch) {
    if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(ch - '0');
    if (ch >= 'a' && ch <= 'f') return static_cast<std::uint8_t>(ch - 'a' + 10);
    return 0;
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> bytes_;
};

// Pattern 1 has its bits all set, so no pixel of the filled area falls back to colour 0.
inline Fill SolidFillOf(std::uint8_t color) {
  return {FillPatternBits(1), color};
}

// Sixteen set bits give an unbroken line; the second number is the thickness.
inline constexpr LineStyle kSolid{0xFFFF, 1};
inline constexpr LineStyle kThick{0xFFFF, 3};

}  // namespace pc::raster::testing
