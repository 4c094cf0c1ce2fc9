// Convex polygons in one colour, the fill and the outline as one span a row.
//
// On a row the polygon crosses, each edge's outline pixels form one run (a
// line's steps on one row are consecutive) holding the pixel within half a
// pixel of where the edge meets the row, and the fill covers every pixel
// centre between the two edges that cross the row. So the fill and the runs
// leave no gap, and the fill lies within the runs' reach: the row's pixels
// are one span, from the least run start to the greatest run end.
//
// The runs are the line drawer's own. At step i a line from a has moved
// round(i * minor / major) across, halves towards b; a shallow line's run on
// its row j (counted from a) is steps ceil((2j - 1) major / (2 minor)) to
// ceil((2j + 1) major / (2 minor)) - 1, a steep line's the one pixel of step
// j. Inside an edge's rows both ends are the floor of its exact crossing of
// the row plus a constant fraction, so one crossing stepped row by row (as
// the fill steps it) gives the fill's ends and the run's; the runs on its end
// rows are worked out once.
//
// Between two rows holding vertices the same two edges cross every row; a
// row holding a vertex, where more edges meet, is worked out edge by edge.
// The Touch is what the two passes would report: the fill's spans counted
// row by row (or, for a polygon wholly on the surface, its pixels counted at
// once and only its runs row by row), each line's from the line drawer's
// arithmetic.
#include "raster/convex_polygon.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <numeric>

#include "raster/floor_div.h"
#include "raster/line_touch.h"
#include "raster/small_buffer.h"
#include "raster/span.h"

namespace pc::raster {

namespace {

// Polygons of up to this many points keep their edges on the stack.
constexpr std::size_t kFewEdges = 32;

// The index of the point after point i, the last closing on the first.
inline std::size_t After(std::size_t i, std::size_t n) {
  return i + 1 == n ? 0 : i + 1;
}

// n = q d + r with 0 <= r < d, for d > 0.
struct Division {
  long long q;
  long long r;
};

// One edge from a to b. Its exact crossing of row y is a.x + per_row (y -
// a.y) / d; inside its rows its outline run on row y starts at the floor of
// that plus c_lo / d and ends at the floor of it plus c_hi / d.
struct Edge {
  int top;
  int bottom;
  long long left;  // its columns
  long long right;
  long long top_lo;  // its runs on its end rows
  long long top_hi;
  long long bottom_lo;
  long long bottom_hi;
  long long upper_x;  // its end on the top row
  long long ax;
  int ay;
  long long d;  // 2 dy
  long long per_row;
  Division step;  // per_row / d
  long long c_lo;
  long long c_hi;
  // With the crossing's floor x and remainder r: the run starts at x + lo_q +
  // (r >= lo_t) and ends at x + hi_q + (r >= hi_t).
  long long lo_q;
  long long lo_t;
  long long hi_q;
  long long hi_t;
};

// The crossing of one row by an edge, stepped row by row.
struct Crossing {
  long long x;  // the exact crossing is x + rest / d
  long long rest;
  int row;
};

// Sets e up as the edge from a to b (a level one needs only its rows, columns
// and runs).
void MakeEdge(Point a, Point b, Edge& e) {
  e.top = std::min(a.y, b.y);
  e.bottom = std::max(a.y, b.y);
  e.left = std::min(a.x, b.x);
  e.right = std::max(a.x, b.x);
  if (e.top == e.bottom) {
    e.top_lo = e.bottom_lo = e.left;
    e.top_hi = e.bottom_hi = e.right;
    return;
  }
  const long long dx = e.right - e.left;
  const long long dy = static_cast<long long>(e.bottom) - e.top;
  const long long d = 2 * dy;
  const bool rightwards = b.x >= a.x;
  const bool downwards = b.y > a.y;
  e.ax = a.x;
  e.ay = a.y;
  e.d = d;
  e.upper_x = downwards ? a.x : b.x;
  e.per_row = rightwards == downwards ? 2 * dx : -2 * dx;
  // The run's ends as fractions c / d past the crossing, c = q d + r.
  Division lo{0, 0};
  Division hi{0, 0};
  long long a_lo = a.x;
  long long a_hi = a.x;
  long long b_lo = b.x;
  long long b_hi = b.x;
  long long whole = 0;  // floor(dx / dy)
  if (dx >= dy) {
    const long long h = dx / d;
    const long long m = dx % d;
    whole = 2 * h + (m >= dy);
    // Rightwards c_lo = d - 1 - dx, c_hi = dx - 1; leftwards c_lo = d - dx,
    // c_hi = dx.
    if (rightwards) {
      lo = {-h, d - 1 - m};
      hi = m >= 1 ? Division{h, m - 1} : Division{h - 1, d - 1};
    } else {
      lo = m == 0 ? Division{1 - h, 0} : Division{-h, d - m};
      hi = {h, m};
    }
    // On a's row the steps up to ceil(dx / d) - 1, on b's from dx - h.
    const long long first = h + (m != 0);
    if (rightwards) {
      a_hi = a.x + first - 1;
      b_lo = b.x - h;
    } else {
      a_lo = a.x - first + 1;
      b_hi = b.x + h;
    }
  } else {
    // One pixel a row, the crossing rounded, halves towards b.
    lo = hi = rightwards ? Division{0, dy} : Division{0, dy - 1};
  }
  e.top_lo = downwards ? a_lo : b_lo;
  e.top_hi = downwards ? a_hi : b_hi;
  e.bottom_lo = downwards ? b_lo : a_lo;
  e.bottom_hi = downwards ? b_hi : a_hi;
  e.c_lo = lo.q * d + lo.r;
  e.c_hi = hi.q * d + hi.r;
  e.lo_q = lo.q;
  e.lo_t = d - lo.r;
  e.hi_q = hi.q;
  e.hi_t = d - hi.r;
  const long long step_rest = 2 * (dx - whole * dy);
  if (e.per_row > 0) {
    e.step = {whole, step_rest};
  } else {
    e.step = step_rest == 0 ? Division{-whole, 0} : Division{-whole - 1, d - step_rest};
  }
}

inline void Next(const Edge& e, Crossing& c) {
  c.rest += e.step.r;
  const bool carry = c.rest >= e.d;
  c.rest -= carry ? e.d : 0;
  c.x += e.step.q + carry;
  ++c.row;
}

// Brings the edge's crossing to row y: stepped on from the row before, or
// worked out exactly.
inline void Seek(const Edge& e, Crossing& c, int y) {
  if (c.row == y) return;
  if (c.row == y - 1) {
    Next(e, c);
  } else if (y == e.top) {
    c = {e.upper_x, 0, y};
  } else {
    const Wide n = static_cast<Wide>(e.per_row) * (static_cast<long long>(y) - e.ay);
    const long long q = FloorDiv(n, e.d);
    c = {e.ax + q, static_cast<long long>(n - static_cast<Wide>(q) * e.d), y};
  }
}

inline long long RunStart(const Edge& e, const Crossing& c) {
  return c.x + e.lo_q + (c.rest >= e.lo_t);
}
inline long long RunEnd(const Edge& e, const Crossing& c) {
  return c.x + e.hi_q + (c.rest >= e.hi_t);
}
// The crossing as the fill orders it: 2x, plus 1 when it lies past x.
inline long long Key(const Crossing& c) {
  return 2 * c.x + (c.rest != 0);
}

// The comparisons below, in Wide or, where every coordinate and the
// surface's size lie within 2^15 and so every product within 2^53, in 64
// bits (Plan::small).

// d times the exact crossing of row y plus c / d.
template <class Int>
Int Scaled(const Edge& e, int y, long long c) {
  return static_cast<Int>(e.ax) * e.d +
         static_cast<Int>(e.per_row) * (static_cast<long long>(y) - e.ay) + c;
}

// d_l d_r times how far l's crossing of row y lies right of r's.
template <class Int>
Int Apart(const Edge& l, const Edge& r, int y) {
  return Scaled<Int>(l, y, 0) * r.d - Scaled<Int>(r, y, 0) * l.d;
}

// Whether on every row y0..y1 l crosses at or left of r, l's run starts
// first, r's run ends last and both lie on the surface's columns 0..last,
// given Apart(l, r, y) on the first and last rows and the crossings on the
// first. Each is a difference of values linear in the row, so holds
// throughout where it holds on the first and last rows.
template <class Int>
bool Ordered(const Edge& l, const Crossing& lc, const Edge& r, const Crossing& rc, Int apart0,
             Int apart1, int y1, long long last) {
  const Int limit =
      std::min({Int{0}, static_cast<Int>(r.c_lo) * l.d - static_cast<Int>(l.c_lo) * r.d,
                static_cast<Int>(r.c_hi) * l.d - static_cast<Int>(l.c_hi) * r.d});
  return apart0 <= limit && apart1 <= limit && RunStart(l, lc) >= 0 && RunEnd(r, rc) <= last &&
         Scaled<Int>(l, y1, l.c_lo) >= 0 &&
         Scaled<Int>(r, y1, r.c_hi) < static_cast<Int>(last + 1) * r.d;
}

// Which of two edges crosses left on rows y0..y1, both steppable as
// OrderedRows steps them (none where neither is), and whether the other
// lies a pixel or more to its right throughout, so that the fill's span is
// never empty.
struct Sides {
  const Edge* left = nullptr;
  bool wide = false;
};

template <class Int>
Sides LeftOf(const Edge& u, const Crossing& uc, const Edge& v, const Crossing& vc, int y0, int y1,
             long long last) {
  const Int apart0 = Apart<Int>(u, v, y0);
  const Int apart1 = Apart<Int>(u, v, y1);
  const Int pixel = static_cast<Int>(u.d) * v.d;
  if (Ordered<Int>(u, uc, v, vc, apart0, apart1, y1, last)) {
    return {&u, -apart0 >= pixel && -apart1 >= pixel};
  }
  if (Ordered<Int>(v, vc, u, uc, -apart0, -apart1, y1, last)) {
    return {&v, apart0 >= pixel && apart1 >= pixel};
  }
  return {};
}

// How the rows are drawn and counted: whether the comparisons may be made in
// 64 bits (every coordinate and the surface's size within 2^15), and
// whether the fill's pixels are counted at once by FilledPixels (the polygon
// wholly on the surface, its outline never turning back on itself), leaving
// only its runs to count row by row.
struct Plan {
  bool small = true;
  bool filled_at_once = true;
};

Plan PlanFor(const Surface& s, std::span<const Point> points, bool turns_back) {
  constexpr int kLimit = 1 << 15;
  const auto within = [](long long v) { return v >= -kLimit && v <= kLimit; };
  Plan plan;
  plan.small = within(s.width) && within(s.height);
  plan.filled_at_once = !turns_back;
  for (const Point p : points) {
    plan.small = plan.small && within(p.x) && within(p.y);
    plan.filled_at_once =
        plan.filled_at_once && p.x >= 0 && p.x < s.width && p.y >= 0 && p.y < s.height;
  }
  return plan;
}

// Whether the polygon turns one way only (or not at all) and its edges, in
// turn, go down and then up once: then each row from its top to just above
// its bottom crosses exactly two edges that are not level. `turns_back` tells
// whether an edge goes straight back along the one before.
bool ConvexAndMonotone(std::span<const Point> points, bool& turns_back) {
  const std::size_t n = points.size();
  bool turns_left = false;
  bool turns_right = false;
  int reversals = 0;
  int first_dir = 0;
  int dir = 0;
  long long first_x = 0;
  long long first_y = 0;
  long long ux = 0;
  long long uy = 0;
  bool any = false;
  const auto turn = [&](long long vx, long long vy) {
    const Wide cross = static_cast<Wide>(ux) * vy - static_cast<Wide>(uy) * vx;
    turns_left |= cross > 0;
    turns_right |= cross < 0;
    turns_back |= cross == 0 && static_cast<Wide>(ux) * vx + static_cast<Wide>(uy) * vy < 0;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = points[i];
    const Point b = points[After(i, n)];
    const long long vx = static_cast<long long>(b.x) - a.x;
    const long long vy = static_cast<long long>(b.y) - a.y;
    if (vx == 0 && vy == 0) continue;
    if (any) {
      turn(vx, vy);
    } else {
      first_x = vx;
      first_y = vy;
      any = true;
    }
    ux = vx;
    uy = vy;
    const int d = (vy > 0) - (vy < 0);
    if (d == 0) continue;
    if (first_dir == 0) first_dir = d;
    reversals += dir != 0 && d != dir;
    dir = d;
  }
  if (!any) return true;
  turn(first_x, first_y);
  reversals += dir != first_dir;
  return !(turns_left && turns_right) && reversals <= 2;
}

// The pixels the fill writes of a convex polygon that never turns back:
// by Pick's theorem its closed area holds A + B / 2 + 1 pixel centres (A its
// area, B the centres on its outline), and the fill takes them all but those
// on its bottom row.
std::uint64_t FilledPixels(std::span<const Point> points) {
  const std::size_t n = points.size();
  Wide twice_area = 0;
  long long boundary = 0;
  int bottom = INT_MIN;
  int bottom_left = 0;
  int bottom_right = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = points[i];
    const Point b = points[After(i, n)];
    twice_area += static_cast<Wide>(a.x) * b.y - static_cast<Wide>(b.x) * a.y;
    boundary += std::gcd(static_cast<long long>(b.x) - a.x, static_cast<long long>(b.y) - a.y);
    if (a.y > bottom) {
      bottom = a.y;
      bottom_left = bottom_right = a.x;
    } else if (a.y == bottom) {
      bottom_left = std::min(bottom_left, a.x);
      bottom_right = std::max(bottom_right, a.x);
    }
  }
  if (twice_area < 0) twice_area = -twice_area;
  return static_cast<std::uint64_t>((twice_area + boundary) / 2 + 1) -
         static_cast<std::uint64_t>(bottom_right - bottom_left + 1);
}

// Counts the fill's span between two crossings of a row, given by their keys
// in order, as the fill would write it.
inline void CountFillSpan(long long from, long long to, long long last, Touch& fill) {
  const long long left = std::max((from + 1) >> 1, 0LL);
  const long long right = std::min(to >> 1, last);
  if (left > right) return;
  fill.written += static_cast<std::uint64_t>(right - left + 1);
  ++fill.runs;
}

inline void WriteSpan(Surface& s, int y, long long lo, long long hi, std::uint8_t color) {
  lo = std::max(lo, 0LL);
  hi = std::min(hi, static_cast<long long>(s.width) - 1);
  if (lo <= hi) FillBytes(s.row(y) + lo, static_cast<std::size_t>(hi - lo + 1), color);
}

// A row holding a vertex, on the surface; the crossings of the edges passing
// through it are brought to it.
void VertexRow(Surface& s, const Edge* edges, Crossing* crossings, std::size_t n, int y,
               std::uint8_t color, Touch& fill) {
  long long lo = LLONG_MAX;
  long long hi = LLONG_MIN;
  long long from = LLONG_MAX;
  long long to = LLONG_MIN;
  for (std::size_t i = 0; i < n; ++i) {
    const Edge& e = edges[i];
    if (y < e.top || y > e.bottom) continue;
    if (y == e.top) {
      lo = std::min(lo, e.top_lo);
      hi = std::max(hi, e.top_hi);
      if (e.top == e.bottom) continue;
      crossings[i] = {e.upper_x, 0, y};
      from = std::min(from, 2 * e.upper_x);
      to = std::max(to, 2 * e.upper_x);
    } else if (y == e.bottom) {
      lo = std::min(lo, e.bottom_lo);
      hi = std::max(hi, e.bottom_hi);
    } else {
      Crossing& c = crossings[i];
      Seek(e, c, y);
      lo = std::min(lo, RunStart(e, c));
      hi = std::max(hi, RunEnd(e, c));
      from = std::min(from, Key(c));
      to = std::max(to, Key(c));
    }
  }
  if (from <= to) CountFillSpan(from, to, s.width - 1, fill);
  WriteSpan(s, y, lo, hi, color);
}

// Fixed-point values with 32 fraction bits, for stepping the spans' ends.
constexpr int kFraction = 32;
constexpr double kOne = 4294967296.0;  // 1 in fixed point

// offset + floor((n + c) / d), for the crossing n / d = x + rest / d and c =
// q d + r, as a fixed-point value near v + 1 / 2d. Its fraction comes from a
// double (52 bits), cut down to 32: within 2^-31 of it, and each step below
// too. So after k steps it stays within (k + 1) 2^-31 of v + 1 / 2d, which is
// less than 1 / 2d while (k + 1) d < 2^30: above v and below v's next
// integer, it has v's floor.
inline long long Fixed(const Crossing& c, double inverse_d, long long q, long long r) {
  const double fraction = (static_cast<double>(c.rest + r) + 0.5) * inverse_d;
  return static_cast<long long>(static_cast<unsigned long long>(c.x + q) << kFraction) +
         static_cast<long long>(fraction * kOne);
}

inline long long FixedStep(const Edge& e, double inverse_d) {
  return static_cast<long long>(static_cast<unsigned long long>(e.step.q) << kFraction) +
         static_cast<long long>(static_cast<double>(e.step.r) * inverse_d * kOne);
}

// Whether `rows` rows of l and r on the surface can be stepped in fixed
// point exactly, and its columns held in it.
bool FitsFixed(const Surface& s, const Edge& l, const Edge& r, int rows) {
  return s.width < (1 << 30) &&
         (static_cast<long long>(rows) + 1) * std::max(l.d, r.d) < (1LL << 30);
}

// Rows y0..y1 crossed by l and r alone, l's run starting first and r's
// ending last on every row, all on the surface, in fixed point: four values
// stepped by two steps, few enough to stay in registers. Without kCountFill
// the fill's span is known never to be empty and its pixels counted
// elsewhere: one run a row.
template <bool kCountFill>
void OrderedRows(Surface& s, const Edge& l, Crossing& lc, const Edge& r, Crossing& rc, int y0,
                 int y1, std::uint8_t color, Touch& fill) {
  const double l_inverse = 1.0 / static_cast<double>(l.d);
  const double r_inverse = 1.0 / static_cast<double>(r.d);
  const long long l_step = FixedStep(l, l_inverse);
  const long long r_step = FixedStep(r, r_inverse);
  // l's run start and the first pixel at or right of its crossing; r's run
  // end and the last pixel at or left of its crossing.
  long long lo = Fixed(lc, l_inverse, l.lo_q, l.d - l.lo_t);
  long long from = Fixed(lc, l_inverse, 0, l.d - 1);
  long long hi = Fixed(rc, r_inverse, r.hi_q, r.d - r.hi_t);
  long long to = Fixed(rc, r_inverse, 0, 0);
  std::uint8_t* row = s.row(y0);
  long long written = 0;
  long long runs = 0;
  for (int y = y0; y <= y1; ++y, row += s.width) {
    const long long first = lo >> kFraction;
    FillBytes(row + first, static_cast<std::size_t>((hi >> kFraction) - first + 1), color);
    if constexpr (kCountFill) {
      // l crossing first, the fill's span is never less than empty.
      const long long filled = (to >> kFraction) - (from >> kFraction) + 1;
      written += filled;
      runs += filled > 0;
    }
    lo += l_step;
    from += l_step;
    hi += r_step;
    to += r_step;
  }
  if constexpr (!kCountFill) runs = y1 - y0 + 1;
  // Worked out afresh where a vertex row needs them.
  lc.row = rc.row = INT_MIN;
  fill.written += static_cast<std::uint64_t>(written);
  fill.runs += static_cast<std::uint64_t>(runs);
}

// Rows y0..y1, on the surface, crossed by edges u and v alone, in any order
// and anywhere.
void AnyRows(Surface& s, const Edge& u, Crossing& uc, const Edge& v, Crossing& vc, int y0, int y1,
             std::uint8_t color, Touch& fill) {
  for (int y = y0; y <= y1; ++y) {
    WriteSpan(s, y, std::min(RunStart(u, uc), RunStart(v, vc)),
              std::max(RunEnd(u, uc), RunEnd(v, vc)), color);
    const long long ku = Key(uc);
    const long long kv = Key(vc);
    CountFillSpan(std::min(ku, kv), std::max(ku, kv), s.width - 1, fill);
    Next(u, uc);
    Next(v, vc);
  }
}

// Rows y0..y1, on the surface, between the vertex rows above and below
// them: crossed by the two edges reaching over both.
void BandRows(Surface& s, const Edge* edges, Crossing* crossings, std::size_t n, Plan plan,
              int above, int below, int y0, int y1, std::uint8_t color, Touch& fill) {
  std::size_t pair[2] = {0, 0};
  int found = 0;
  for (std::size_t i = 0; i < n && found < 2; ++i) {
    if (edges[i].top <= above && edges[i].bottom >= below) pair[found++] = i;
  }
  const Edge& u = edges[pair[0]];
  const Edge& v = edges[pair[1]];
  Crossing& uc = crossings[pair[0]];
  Crossing& vc = crossings[pair[1]];
  Seek(u, uc, y0);
  Seek(v, vc, y0);
  const long long last = s.width - 1;
  if (!FitsFixed(s, u, v, y1 - y0 + 1)) {
    AnyRows(s, u, uc, v, vc, y0, y1, color, fill);
    return;
  }
  const Sides sides = plan.small ? LeftOf<long long>(u, uc, v, vc, y0, y1, last)
                                 : LeftOf<Wide>(u, uc, v, vc, y0, y1, last);
  if (sides.left) {
    const bool u_left = sides.left == &u;
    const Edge& l = u_left ? u : v;
    const Edge& r = u_left ? v : u;
    Crossing& lc = u_left ? uc : vc;
    Crossing& rc = u_left ? vc : uc;
    // With the fill's pixels counted at once, only its runs are left: one a
    // row where its span is never empty.
    if (plan.filled_at_once && sides.wide) {
      OrderedRows<false>(s, l, lc, r, rc, y0, y1, color, fill);
    } else {
      OrderedRows<true>(s, l, lc, r, rc, y0, y1, color, fill);
    }
  } else {
    AnyRows(s, u, uc, v, vc, y0, y1, color, fill);
  }
}

}  // namespace

bool FillConvexPolygon(Surface& s, std::span<const Point> points, std::uint8_t color,
                       Touch& touch) {
  bool turns_back = false;
  if (!ConvexAndMonotone(points, turns_back)) return false;
  const std::size_t n = points.size();
  SmallBuffer<Edge, kFewEdges> edge_store(n);
  SmallBuffer<Crossing, kFewEdges> crossing_store(n);
  SmallBuffer<int, kFewEdges> row_store(n);
  Edge* const edges = edge_store.data();
  Crossing* const crossings = crossing_store.data();
  int* const rows = row_store.data();
  for (std::size_t i = 0; i < n; ++i) {
    MakeEdge(points[i], points[After(i, n)], edges[i]);
    crossings[i].row = INT_MIN;
    rows[i] = points[i].y;
  }
  if (n > kFewEdges) {
    std::sort(rows, rows + n);
  } else {
    // Sorted in place as they come, quicker for a few.
    for (std::size_t i = 1; i < n; ++i) {
      const int y = rows[i];
      std::size_t at = i;
      for (; at > 0 && rows[at - 1] > y; --at) rows[at] = rows[at - 1];
      rows[at] = y;
    }
  }
  const std::size_t count = static_cast<std::size_t>(std::unique(rows, rows + n) - rows);
  const Plan plan = PlanFor(s, points, turns_back);
  Touch fill;
  for (std::size_t k = 0; k < count; ++k) {
    const int y = rows[k];
    if (y >= s.height) break;
    if (y >= 0) VertexRow(s, edges, crossings, n, y, color, fill);
    if (k + 1 == count) break;
    const int below = rows[k + 1];
    const int y0 = std::max(y + 1, 0);
    const int y1 = std::min(below - 1, s.height - 1);
    if (y0 <= y1) BandRows(s, edges, crossings, n, plan, y, below, y0, y1, color, fill);
  }
  if (plan.filled_at_once) fill.written = FilledPixels(points);
  for (std::size_t i = 0; i < n; ++i) touch += SolidLineTouch(s, points[i], points[After(i, n)]);
  touch += fill;
  return true;
}

}  // namespace pc::raster
