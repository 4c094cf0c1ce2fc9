// Single pixels, filled rectangles and whole-surface clears.
#include <algorithm>
#include <cstring>

#include "raster/raster.h"
#include "raster/span.h"

namespace pc::raster {

Touch PutPixel(Surface& s, int x, int y, std::uint8_t color) {
  Touch touch;
  SolidSpan(s, y, x, x, color, touch);
  return touch;
}

Touch FillRect(Surface& s, Point a, Point b, const Fill& fill) {
  Touch touch;
  int x0 = std::min(a.x, b.x);
  int x1 = std::max(a.x, b.x);
  const int y0 = std::max(std::min(a.y, b.y), 0);
  const int y1 = std::min(std::max(a.y, b.y), s.height - 1);
  if (y0 > y1 || !ClipSpan(s, y0, x0, x1)) return touch;
  const auto rows = static_cast<std::uint64_t>(y1 - y0 + 1);
  const auto width = static_cast<std::size_t>(x1 - x0 + 1);
  if (fill.solid() && x0 == 0 && x1 == s.width - 1) {
    // Whole rows of one colour lie end to end: one fill for all of them.
    FillBytes(s.row(y0), rows * width, fill.color);
  } else if (fill.solid()) {
    // Straight to the stores, the width's case chosen once for all rows.
    const std::uint8_t color = fill.color;
    const auto stride = static_cast<std::size_t>(s.width);
    std::uint8_t* row = s.row(y0) + x0;
    if (width > kLongSpan) {
      for (int y = y0; y <= y1; ++y, row += stride) std::memset(row, color, width);
    } else {
      for (int y = y0; y <= y1; ++y, row += stride) FillBytes(row, width, color);
    }
  } else {
    for (int y = y0; y <= y1; ++y) {
      WritePatternRun(s.row(y), x0, x1, fill.rows[y & 7], fill.color);
    }
  }
  touch.written = rows * width;
  touch.runs = rows;
  return touch;
}

Touch ClearSurface(Surface& s, std::uint8_t color) {
  Touch touch;
  // A negative size cast to size_t would give memset a huge length.
  if (s.width <= 0 || s.height <= 0) return touch;
  const auto area = static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
  std::memset(s.pixels, color, area);
  touch.written = area;
  touch.runs = static_cast<std::uint64_t>(s.height);
  return touch;
}

}  // namespace pc::raster
