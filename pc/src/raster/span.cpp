#include "raster/span.h"

#include <algorithm>
#include <cstring>

namespace pc::raster {

bool ClipSpan(const Surface& s, int y, int& x0, int& x1) {
  if (y < 0 || y >= s.height || x1 < 0 || x0 >= s.width) return false;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, s.width - 1);
  return x0 <= x1;
}

void SolidSpan(Surface& s, int y, int x0, int x1, std::uint8_t color, Touch& touch) {
  if (x0 > x1 || !ClipSpan(s, y, x0, x1)) return;
  std::memset(s.row(y) + x0, color, static_cast<std::size_t>(x1 - x0 + 1));
  touch.written += static_cast<std::uint64_t>(x1 - x0 + 1);
  ++touch.runs;
}

void WritePatternRun(std::uint8_t* row, int x0, int x1, std::uint8_t bits, std::uint8_t color) {
  const auto count = static_cast<std::size_t>(x1 - x0 + 1);
  if (bits == 0xFF || bits == 0) {
    std::memset(row + x0, bits == 0xFF ? color : 0, count);
    return;
  }
  // Eight pixels of the pattern in the phase of x0, then written a word at a
  // time: the pattern repeats every 8 columns.
  std::uint8_t phase[8];
  for (int k = 0; k < 8; ++k) {
    const int column = (x0 + k) & 7;
    phase[k] = (bits >> (7 - column)) & 1 ? color : 0;
  }
  std::uint8_t* out = row + x0;
  std::size_t done = 0;
  for (; done + 8 <= count; done += 8) std::memcpy(out + done, phase, 8);
  std::memcpy(out + done, phase, count - done);
}

void PatternSpan(Surface& s, int y, int x0, int x1, const Fill& fill, Touch& touch) {
  if (x0 > x1 || !ClipSpan(s, y, x0, x1)) return;
  WritePatternRun(s.row(y), x0, x1, fill.rows[y & 7], fill.color);
  touch.written += static_cast<std::uint64_t>(x1 - x0 + 1);
  ++touch.runs;
}

}  // namespace pc::raster
