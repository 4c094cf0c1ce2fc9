// Lines: integer Bresenham stepping along the major axis, both end points
// included. The style's 16-bit pattern gives one bit per step, counted from
// the first end point even where the line is clipped away, so a dashed line
// looks the same whatever part of it is on the surface.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "raster/raster.h"

namespace pc::raster {

namespace {

bool PatternBit(std::uint16_t pattern, long long step) {
  return (pattern >> (15 - (step & 15))) & 1;
}

// Collects the pixels of a mostly horizontal line into horizontal runs and
// writes each run with one memset.
class RunWriter {
 public:
  RunWriter(Surface& s, std::uint8_t color, Touch& touch) : s_(s), color_(color), touch_(touch) {}
  ~RunWriter() { Flush(); }

  void Add(int x, int y) {
    if (open_ && y == y_ && (x == last_ + 1 || x == last_ - 1)) {
      last_ = x;
      return;
    }
    Flush();
    open_ = true;
    y_ = y;
    first_ = last_ = x;
  }

  void Flush() {
    if (!open_) return;
    open_ = false;
    const int x0 = std::min(first_, last_);
    const int n = std::abs(last_ - first_) + 1;
    std::memset(s_.row(y_) + x0, color_, static_cast<std::size_t>(n));
    touch_.written += static_cast<std::uint64_t>(n);
    ++touch_.runs;
  }

 private:
  Surface& s_;
  std::uint8_t color_;
  Touch& touch_;
  bool open_ = false;
  int y_ = 0;
  int first_ = 0;
  int last_ = 0;
};

// The step range [lo, hi] of 0..length whose major coordinate, start + dir *
// step, lies in 0..size-1. Empty when lo > hi.
void ClipSteps(long long start, int dir, long long length, int size, long long& lo, long long& hi) {
  if (dir > 0) {
    lo = std::max(0LL, -start);
    hi = std::min(length, size - 1 - start);
  } else {
    lo = std::max(0LL, start - (size - 1));
    hi = std::min(length, start);
  }
}

void ThinLine(Surface& s, Point a, Point b, std::uint8_t color, std::uint16_t pattern,
              Touch& touch) {
  const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
  const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
  const int sx = b.x >= a.x ? 1 : -1;
  const int sy = b.y >= a.y ? 1 : -1;
  if (dx == 0 && dy == 0) {
    if (PatternBit(pattern, 0) && a.x >= 0 && a.x < s.width && a.y >= 0 && a.y < s.height) {
      s.row(a.y)[a.x] = color;
      ++touch.written;
      ++touch.runs;
    }
    return;
  }
  // Step `major` by one each step; the minor coordinate at step i is the
  // nearest to minor_len * i / major_len (halves rounded up), kept as a
  // quotient q and remainder e of (2 * minor_len * i + major_len) / (2 * major_len).
  const bool x_major = dx >= dy;
  const long long major_len = x_major ? dx : dy;
  const long long minor_len = x_major ? dy : dx;
  long long lo = 0;
  long long hi = 0;
  if (x_major) {
    ClipSteps(a.x, sx, major_len, s.width, lo, hi);
  } else {
    ClipSteps(a.y, sy, major_len, s.height, lo, hi);
  }
  if (lo > hi) return;
  const long long denom = 2 * major_len;
  const long long num = 2 * minor_len * lo + major_len;
  long long q = num / denom;
  long long e = num % denom;
  if (x_major) {
    RunWriter runs(s, color, touch);
    for (long long i = lo; i <= hi; ++i) {
      const long long y = a.y + sy * q;
      if (PatternBit(pattern, i) && y >= 0 && y < s.height) {
        runs.Add(static_cast<int>(a.x + sx * i), static_cast<int>(y));
      } else {
        runs.Flush();
      }
      e += 2 * minor_len;
      if (e >= denom) {
        e -= denom;
        ++q;
      }
    }
  } else {
    for (long long i = lo; i <= hi; ++i) {
      const long long x = a.x + sx * q;
      if (PatternBit(pattern, i) && x >= 0 && x < s.width) {
        s.row(static_cast<int>(a.y + sy * i))[x] = color;
        ++touch.written;
        ++touch.runs;
      }
      e += 2 * minor_len;
      if (e >= denom) {
        e -= denom;
        ++q;
      }
    }
  }
}

}  // namespace

Touch DrawLine(Surface& s, Point a, Point b, std::uint8_t color, const LineStyle& style) {
  Touch touch;
  if (style.width < 3) {
    ThinLine(s, a, b, color, style.pattern, touch);
    return touch;
  }
  // A thick line is three parallel lines, side by side across the major axis.
  const bool x_major = std::llabs(static_cast<long long>(b.x) - a.x) >=
                       std::llabs(static_cast<long long>(b.y) - a.y);
  for (int offset = -1; offset <= 1; ++offset) {
    const Point shift = x_major ? Point{0, offset} : Point{offset, 0};
    ThinLine(s, {a.x + shift.x, a.y + shift.y}, {b.x + shift.x, b.y + shift.y}, color,
             style.pattern, touch);
  }
  return touch;
}

}  // namespace pc::raster
