// Lines: integer Bresenham stepping along the major axis, both end points
// included. The style's 16-bit pattern gives one bit per step, counted from
// the first end point even where the line is clipped away, so a dashed line
// looks the same whatever part of it is on the surface.
//
// A line is clipped once, to the steps whose pixels lie on the surface, and
// then walked with a pointer: one step along the major axis, one row or
// column across it whenever the error term carries. Long solid lines are
// walked as four independent stretches at once, which keeps the processor
// busy instead of waiting on one chain of error terms.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/line_touch.h"
#include "raster/raster.h"

namespace pc::raster {

namespace {

using Wide = __int128;

bool PatternBit(std::uint16_t pattern, long long step) {
  return (pattern >> (15 - (step & 15))) & 1;
}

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

// The walk of one line. At step i the minor coordinate has moved q(i) =
// floor((2 * minor_len * i + major_len) / (2 * major_len)) from the first end
// point: the nearest to minor_len * i / major_len, halves rounded up.
struct Walk {
  bool x_major = false;  // x moves every step
  long long major_len = 0;
  long long minor_len = 0;
  long long lo = 0;  // the steps on the surface
  long long hi = 0;
  std::uint8_t* first = nullptr;  // the pixel of step lo
  std::ptrdiff_t major_step = 0;  // from one step's pixel to the next's
  std::ptrdiff_t minor_step = 0;  // added when the error term carries
  long long error = 0;            // at step lo, 0 <= error < denom
  long long inc = 0;              // 2 * minor_len
  long long denom = 0;            // 2 * major_len

  long long count() const { return hi - lo + 1; }
};

// Narrows [lo, hi] to the steps whose minor coordinate, start + dir * q(i),
// lies in 0..size-1; q(i) only grows with i.
void ClipMinor(Walk& w, long long start, int dir, int size) {
  // The range of q allowed.
  long long q_lo = dir > 0 ? -start : start - (size - 1);
  long long q_hi = dir > 0 ? size - 1 - start : start;
  q_lo = std::max(q_lo, 0LL);
  q_hi = std::min(q_hi, w.minor_len);
  if (q_lo > q_hi) {
    w.hi = w.lo - 1;
    return;
  }
  if (w.minor_len == 0) return;  // q is 0 throughout, and 0 is allowed
  const Wide two_major = 2 * static_cast<Wide>(w.major_len);
  const Wide two_minor = 2 * static_cast<Wide>(w.minor_len);
  // q(i) >= q_lo from i = ceil((2 major q_lo - major) / (2 minor)).
  if (q_lo > 0) {
    const Wide num = two_major * q_lo - w.major_len;
    w.lo = std::max(w.lo, static_cast<long long>((num + two_minor - 1) / two_minor));
  }
  // q(i) <= q_hi up to i = floor((2 major (q_hi + 1) - major - 1) / (2 minor)).
  const Wide num = two_major * (q_hi + 1) - w.major_len - 1;
  w.hi = std::min(w.hi, static_cast<long long>(num / two_minor));
}

// Sets up the walk from a to b (a != b), clipped to the surface; count() <= 0
// when nothing of it is on the surface.
Walk Clip(const Surface& s, Point a, Point b) {
  Walk w;
  const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
  const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
  const int sx = b.x >= a.x ? 1 : -1;
  const int sy = b.y >= a.y ? 1 : -1;
  const bool x_major = dx >= dy;
  w.x_major = x_major;
  w.major_len = x_major ? dx : dy;
  w.minor_len = x_major ? dy : dx;
  w.inc = 2 * w.minor_len;
  w.denom = 2 * w.major_len;
  w.major_step = x_major ? sx : static_cast<std::ptrdiff_t>(sy) * s.width;
  w.minor_step = x_major ? static_cast<std::ptrdiff_t>(sy) * s.width : sx;
  const bool inside = a.x >= 0 && a.x < s.width && a.y >= 0 && a.y < s.height && b.x >= 0 &&
                      b.x < s.width && b.y >= 0 && b.y < s.height;
  w.lo = 0;
  w.hi = w.major_len;
  long long q = 0;
  w.error = w.major_len;
  if (!inside) {
    if (x_major) {
      ClipSteps(a.x, sx, w.major_len, s.width, w.lo, w.hi);
      if (w.lo <= w.hi) ClipMinor(w, a.y, sy, s.height);
    } else {
      ClipSteps(a.y, sy, w.major_len, s.height, w.lo, w.hi);
      if (w.lo <= w.hi) ClipMinor(w, a.x, sx, s.width);
    }
    if (w.lo > w.hi) return w;
    const Wide num = static_cast<Wide>(w.inc) * w.lo + w.major_len;
    q = static_cast<long long>(num / w.denom);
    w.error = static_cast<long long>(num % w.denom);
  }
  const long long major_at = x_major ? a.x + sx * w.lo : a.y + sy * w.lo;
  const long long minor_at = x_major ? a.y + sy * q : a.x + sx * q;
  const long long x = x_major ? major_at : minor_at;
  const long long y = x_major ? minor_at : major_at;
  w.first = s.row(static_cast<int>(y)) + x;
  return w;
}

// One stretch of a walk: the pixel and error term at its current step.
struct Cursor {
  std::uint8_t* p;
  long long error;
};

// Moves the cursor one step on; returns whether it moved across the major
// axis too.
inline bool Step(Cursor& c, const Walk& w) {
  c.p += w.major_step;
  c.error += w.inc;
  const long long carried = c.error - w.denom;
  const bool carry = carried >= 0;
  c.error = carry ? carried : c.error;
  c.p += carry ? w.minor_step : 0;
  return carry;
}

// The cursor `steps` steps after the walk's first.
Cursor CursorAfter(const Walk& w, long long steps) {
  const long long num = w.error + w.inc * steps;
  return {w.first + w.major_step * steps + w.minor_step * (num / w.denom), num % w.denom};
}

// Every step drawn. The cursors only ever step onto pixels of the line.
void SolidWalk(const Walk& w, std::uint8_t color) {
  const long long count = w.count();
  constexpr long long kLongLine = 64;
  Cursor c0{w.first, w.error};
  *c0.p = color;
  if (count < kLongLine) {
    for (long long i = 1; i < count; ++i) {
      Step(c0, w);
      *c0.p = color;
    }
    return;
  }
  // Four stretches of `stretch` steps, the last one taking the rest.
  const long long stretch = count / 4;
  Cursor c1 = CursorAfter(w, stretch);
  Cursor c2 = CursorAfter(w, 2 * stretch);
  Cursor c3 = CursorAfter(w, 3 * stretch);
  *c1.p = color;
  *c2.p = color;
  *c3.p = color;
  for (long long i = 1; i < stretch; ++i) {
    Step(c0, w);
    Step(c1, w);
    Step(c2, w);
    Step(c3, w);
    *c0.p = color;
    *c1.p = color;
    *c2.p = color;
    *c3.p = color;
  }
  for (long long i = stretch; i < count - 3 * stretch; ++i) {
    Step(c3, w);
    *c3.p = color;
  }
}

// A patterned line: a run starts at every drawn step whose step before was
// not drawn or lay on another row (every drawn step of a steep line).
void PatternWalk(const Walk& w, std::uint8_t color, std::uint16_t pattern, Touch& touch) {
  Cursor c{w.first, w.error};
  bool drawn_before = false;
  bool same_row = false;
  for (long long i = w.lo;; ++i) {
    const bool drawn = PatternBit(pattern, i);
    if (drawn) {
      *c.p = color;
      ++touch.written;
      touch.runs += !(drawn_before && same_row);
    }
    if (i == w.hi) break;
    drawn_before = drawn;
    same_row = !Step(c, w) && w.x_major;
  }
}

// What a solid walk writes: every step, in one run per row a shallow line
// passes (one more than the carries between its first and last step) and one
// per pixel of a steep one.
void CountSolidWalk(const Walk& w, Touch& touch) {
  const auto count = static_cast<std::uint64_t>(w.count());
  touch.written += count;
  touch.runs += w.x_major
                    ? 1 + static_cast<std::uint64_t>((w.error + w.inc * (w.count() - 1)) / w.denom)
                    : count;
}

bool OnSurface(const Surface& s, Point p) {
  return p.x >= 0 && p.x < s.width && p.y >= 0 && p.y < s.height;
}

void ThinLine(Surface& s, Point a, Point b, std::uint8_t color, std::uint16_t pattern,
              Touch& touch) {
  if (a == b) {
    if (PatternBit(pattern, 0) && OnSurface(s, a)) {
      s.row(a.y)[a.x] = color;
      ++touch.written;
      ++touch.runs;
    }
    return;
  }
  const Walk w = Clip(s, a, b);
  if (w.count() <= 0) return;
  if (pattern != 0xFFFF) {
    PatternWalk(w, color, pattern, touch);
    return;
  }
  SolidWalk(w, color);
  CountSolidWalk(w, touch);
}

}  // namespace

Touch SolidLineTouch(const Surface& s, Point a, Point b) {
  Touch touch;
  if (a == b) {
    if (OnSurface(s, a)) touch.written = touch.runs = 1;
    return touch;
  }
  if (OnSurface(s, a) && OnSurface(s, b)) {
    // Every step drawn, on one row more than the minor axis moves for a
    // shallow line.
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
    touch.written = static_cast<std::uint64_t>(std::max(dx, dy) + 1);
    touch.runs = dx >= dy ? static_cast<std::uint64_t>(dy + 1) : touch.written;
    return touch;
  }
  const Walk w = Clip(s, a, b);
  if (w.count() > 0) CountSolidWalk(w, touch);
  return touch;
}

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
