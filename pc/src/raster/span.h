// Horizontal spans, the unit every filled shape is drawn in: clipped to the
// surface, written with a few wide stores (memset for long ones), and counted
// into a Touch (one run per span that leaves at least one pixel on the
// surface). Inline: the shapes write thousands of short spans per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "raster/raster.h"

namespace pc::raster {

// Spans longer than this are written with memset, shorter ones in line.
inline constexpr std::size_t kLongSpan = 32;

// Writes n >= 1 bytes of one colour.
inline void FillBytes(std::uint8_t* p, std::size_t n, std::uint8_t color) {
  if (n > kLongSpan) {
    std::memset(p, color, n);
    return;
  }
  // Two stores of the widest size that fits, overlapping in the middle.
  if (n >= 8) {
    const std::uint64_t v = 0x0101010101010101ULL * color;
    std::memcpy(p, &v, 8);
    std::memcpy(p + n - 8, &v, 8);
    if (n > 16) {
      std::memcpy(p + 8, &v, 8);
      std::memcpy(p + n - 16, &v, 8);
    }
  } else if (n >= 4) {
    const std::uint32_t v = 0x01010101U * color;
    std::memcpy(p, &v, 4);
    std::memcpy(p + n - 4, &v, 4);
  } else if (n >= 2) {
    const std::uint16_t v = static_cast<std::uint16_t>(0x0101U * color);
    std::memcpy(p, &v, 2);
    std::memcpy(p + n - 2, &v, 2);
  } else {
    *p = color;
  }
}

// Clips the span x0..x1 (both included, x0 <= x1) of row y to the surface.
// Returns false when nothing of it is left.
inline bool ClipSpan(const Surface& s, int y, int& x0, int& x1) {
  if (y < 0 || y >= s.height || x1 < 0 || x0 >= s.width) return false;
  if (x0 < 0) x0 = 0;
  if (x1 >= s.width) x1 = s.width - 1;
  return x0 <= x1;
}

// Writes pixels x0..x1 of row y with no clipping or counting; the caller has
// clipped them already. `bits` is the fill pattern's row for y.
void WritePatternRun(std::uint8_t* row, int x0, int x1, std::uint8_t bits, std::uint8_t color);

// Writes pixels x0..x1 of row y in one colour.
inline void SolidSpan(Surface& s, int y, int x0, int x1, std::uint8_t color, Touch& touch) {
  if (x0 > x1 || !ClipSpan(s, y, x0, x1)) return;
  const auto n = static_cast<std::size_t>(x1 - x0 + 1);
  FillBytes(s.row(y) + x0, n, color);
  touch.written += n;
  ++touch.runs;
}

// Writes pixels x0..x1 of row y in the fill pattern (row y mod 8, column
// x mod 8 of the page).
inline void PatternSpan(Surface& s, int y, int x0, int x1, const Fill& fill, Touch& touch) {
  if (x0 > x1 || !ClipSpan(s, y, x0, x1)) return;
  const std::uint8_t bits = fill.rows[static_cast<std::size_t>(y & 7)];
  const auto n = static_cast<std::size_t>(x1 - x0 + 1);
  if (bits == 0xFF || bits == 0) {
    FillBytes(s.row(y) + x0, n, bits == 0xFF ? fill.color : 0);
  } else {
    WritePatternRun(s.row(y), x0, x1, bits, fill.color);
  }
  touch.written += n;
  ++touch.runs;
}

}  // namespace pc::raster
