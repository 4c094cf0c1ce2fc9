/*
 * Draws each shape straight into a Surface and returns a Touch with the pixels written, the runs
 * they formed and, for the flood fill, the pixels read. Polygon rows, flood runs, arcs and
 * ellipses go through Span, which clips, applies the pattern and counts; lines plot and count
 * their own pixels. Only pixels on the surface are counted as written, and one drawn twice counts
 * twice, so drawing order and overlaps shape the totals as well as the picture.
 */
#include "raster_model.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "raster/ellipse_geometry.h"

namespace pc::raster::testing {

namespace {

bool OnSurface(const Surface& s, long long x, long long y) {
  return x >= 0 && x < s.width && y >= 0 && y < s.height;
}

bool FillBit(const Fill& fill, int x, int y) {
  // Bit 7 is the leftmost pixel of each group of eight. The pattern is tied to surface
  // coordinates, so adjoining spans line up.
  return (fill.rows[static_cast<std::size_t>(y & 7)] >> (7 - (x & 7))) & 1;
}

// Pixels x0..x1 of row y, clipped, one run when any is left.
void Span(Surface& s, int y, long long x0, long long x1, const Fill& fill, Touch& touch) {
  x0 = std::max(x0, 0LL);
  x1 = std::min(x1, static_cast<long long>(s.width) - 1);
  if (y < 0 || y >= s.height || x0 > x1) return;
  for (long long x = x0; x <= x1; ++x) {
    const int px = static_cast<int>(x);
    // A clear pattern bit writes colour 0 rather than leaving the old pixel, so the whole clipped
    // span counts as written.
    s.row(y)[px] = FillBit(fill, px, y) ? fill.color : 0;
  }
  touch.written += static_cast<std::uint64_t>(x1 - x0 + 1);
  ++touch.runs;
}

Fill SolidOf(std::uint8_t color) {
  return {FillPatternBits(1), color};
}

void ThinModelLine(Surface& s, Point a, Point b, std::uint8_t color, std::uint16_t pattern,
                   Touch& touch) {
  const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
  const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
  const bool x_major = dx >= dy;
  const long long major = std::max(dx, dy);
  const long long minor = std::min(dx, dy);
  const int sx = b.x >= a.x ? 1 : -1;
  const int sy = b.y >= a.y ? 1 : -1;
  bool drawn_before = false;
  long long row_before = 0;
  for (long long i = 0; i <= major; ++i) {
    // Rounds minor * i / major to nearest, halves away from a. With major 4 and minor 1, step 1
    // gives 6 / 8 = 0 and step 2 gives 8 / 8 = 1. Swapping a and b can therefore move pixels.
    const long long q = major == 0 ? 0 : (2 * minor * i + major) / (2 * major);
    const long long x = a.x + sx * (x_major ? i : q);
    const long long y = a.y + sy * (x_major ? q : i);
    // The pattern is read from bit 15 down and repeats every 16 steps. It advances by i even off
    // the surface, so clipping never shifts the dashes.
    const bool drawn = ((pattern >> (15 - (i & 15))) & 1) && OnSurface(s, x, y);
    if (drawn) {
      s.row(static_cast<int>(y))[x] = color;
      ++touch.written;
      // A run goes on only along one row of an x-major line; in a steep line every pixel is a run
      // of its own.
      if (!(drawn_before && x_major && y == row_before)) ++touch.runs;
    }
    drawn_before = drawn;
    row_before = y;
  }
}

// Whether the fraction n1 / d1 is below n2 / d2, d1 and d2 > 0.
bool Below(long long n1, long long d1, long long n2, long long d2) {
  // Cross-multiplying keeps the order only because both denominators are positive; 128 bits hold
  // the products.
  return static_cast<__int128>(n1) * d2 < static_cast<__int128>(n2) * d1;
}

long long FloorDiv(long long n, long long d) {
  // Division truncates towards zero, so an inexact negative quotient needs one less: -7 / 2 gives
  // -3, corrected to -4.
  return n / d - (n % d != 0 && n < 0);
}

}  // namespace

Touch ModelLine(Surface& s, Point a, Point b, std::uint8_t color, const LineStyle& style) {
  Touch touch;
  if (style.width < 3) {
    ThinModelLine(s, a, b, color, style.pattern, touch);
    return touch;
  }
  const bool x_major = std::llabs(static_cast<long long>(b.x) - a.x) >=
                       std::llabs(static_cast<long long>(b.y) - a.y);
  for (int offset = -1; offset <= 1; ++offset) {
    // The copies are shifted across the major axis, so they never overlap, and each starts the
    // pattern afresh.
    const Point shift = x_major ? Point{0, offset} : Point{offset, 0};
    ThinModelLine(s, {a.x + shift.x, a.y + shift.y}, {b.x + shift.x, b.y + shift.y}, color,
                  style.pattern, touch);
  }
  return touch;
}

Touch ModelPolygonFill(Surface& s, std::span<const Point> points, const Fill& fill) {
  Touch touch;
  struct Crossing {
    long long n;  // the crossing's x is n / d
    long long d;
  };
  const std::size_t count = points.size();
  for (int y = 0; y < s.height; ++y) {
    std::vector<Crossing> crossings;
    for (std::size_t i = 0; i < count; ++i) {
      const Point p = points[i];
      const Point q = points[(i + 1) % count];
      const Point& upper = p.y < q.y ? p : q;
      const Point& lower = p.y < q.y ? q : p;
      // Each edge owns its upper row but not its lower one, so a vertex between two stacked edges
      // counts once and crossings come in pairs. Horizontal edges add none.
      if (p.y == q.y || y < upper.y || y >= lower.y) continue;
      const long long d = static_cast<long long>(lower.y) - upper.y;
      // For the edge (10,1)-(1,6) at y = 2, d is 5 and n is 50 - 9 = 41, so x is 8.2 and a span
      // ending there stops at 8.
      crossings.push_back({static_cast<long long>(upper.x) * d +
                               (static_cast<long long>(y) - upper.y) * (lower.x - upper.x),
                           d});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return Below(l.n, l.d, r.n, r.d); });
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const long long left = -FloorDiv(-crossings[i].n, crossings[i].d);  // ceiling
      const long long right = FloorDiv(crossings[i + 1].n, crossings[i + 1].d);
      if (left <= right) Span(s, y, left, right, fill, touch);
    }
  }
  return touch;
}

Touch ModelFloodFill(Surface& s, Point seed, std::uint8_t border, const Fill& fill) {
  Touch touch;
  if (!OnSurface(s, seed.x, seed.y)) return touch;
  std::vector<bool> done(static_cast<std::size_t>(s.width) * s.height, false);
  const auto is_done = [&](int x, int y) {
    return done[static_cast<std::size_t>(y) * s.width + x];
  };
  // Reads a pixel not yet filled: whether it may be filled.
  const auto fillable = [&](int x, int y) {
    // Filled pixels are turned away before the read is counted. The map is needed because the fill
    // may leave colours that differ from the border.
    if (is_done(x, y)) return false;
    ++touch.read;
    return s.row(y)[x] != border;
  };
  ++touch.read;
  if (s.row(seed.y)[seed.x] == border) return touch;
  struct Run {
    int x0, x1, y;
  };
  std::vector<Run> stack = {{seed.x, seed.x, seed.y}};
  while (!stack.empty()) {
    Run run = stack.back();
    stack.pop_back();
    // The same run can be pushed from more than one neighbour. Filling always widens to the full
    // run, so its first pixel tells for all of it.
    if (is_done(run.x0, run.y)) continue;
    while (run.x0 > 0 && fillable(run.x0 - 1, run.y)) --run.x0;
    while (run.x1 < s.width - 1 && fillable(run.x1 + 1, run.y)) ++run.x1;
    Span(s, run.y, run.x0, run.x1, fill, touch);
    for (int x = run.x0; x <= run.x1; ++x)
      done[static_cast<std::size_t>(run.y) * s.width + x] = true;
    for (const int y : {run.y - 1, run.y + 1}) {
      if (y < 0 || y >= s.height) continue;
      int start = -1;
      for (int x = run.x0; x <= run.x1 + 1; ++x) {
        // The extra step past run.x1 reads nothing and closes a run still open at the end.
        const bool in = x <= run.x1 && fillable(x, y);
        if (in && start < 0) start = x;
        if (!in && start >= 0) {
          stack.push_back({start, x - 1, y});
          start = -1;
        }
      }
    }
  }
  return touch;
}

Touch ModelArc(Surface& s, Point centre, int start, int end, int rx, int ry, std::uint8_t color) {
  Touch touch;
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  const AngleRange range(start, end);
  const bool flat = rx == 0 || ry == 0;
  const EllipseHalfWidths half_widths(rx, ry);
  const std::span<const int> widths = half_widths.rows();
  const auto pixels = [&](int dy, int x0, int x1) {
    int run_start = 0;
    bool open = false;
    for (int x = x0; x <= x1 + 1; ++x) {
      // Scaling x by ry and y by rx turns the ellipse into a circle for the angle test; y is
      // negated because rows grow downwards. A zero radius would wipe out a coordinate, so flat
      // ellipses stay unscaled.
      const bool in = x <= x1 && range.Contains(x * (flat ? 1.0 : ry), -dy * (flat ? 1.0 : rx));
      if (in && !open) run_start = x, open = true;
      if (!in && open) {
        Span(s, centre.y + dy, centre.x + run_start, centre.x + x - 1, SolidOf(color), touch);
        open = false;
      }
    }
  };
  for (int dy = 0; dy <= ry; ++dy) {
    const OutlineRow row = OutlineOfRow(widths, dy);
    for (const int y : {dy, -dy}) {
      if (row.from <= 0) {
        pixels(y, -row.to, row.to);
      } else {
        pixels(y, row.from, row.to);
        pixels(y, -row.to, -row.from);
      }
      // Row 0 is its own mirror; a second pass would count it twice.
      if (dy == 0) break;
    }
  }
  if (!range.whole()) {
    const ArcEnds ends = EllipseArcEnds(centre, start, end, rx, ry);
    // The end points are drawn even where the outline already covered them, and each adds its own
    // run and pixel.
    for (const Point p : {ends.start, ends.end}) Span(s, p.y, p.x, p.x, SolidOf(color), touch);
  }
  return touch;
}

Touch ModelFillEllipse(Surface& s, Point centre, int rx, int ry, const Fill& fill,
                       std::uint8_t outline) {
  Touch touch;
  const EllipseHalfWidths half_widths(ClampRadius(rx), ClampRadius(ry));
  const std::span<const int> widths = half_widths.rows();
  const int rows = static_cast<int>(widths.size()) - 1;
  for (int dy = -rows; dy <= rows; ++dy) {
    const int w = widths[static_cast<std::size_t>(std::abs(dy))];
    Span(s, centre.y + dy, static_cast<long long>(centre.x) - w,
         static_cast<long long>(centre.x) + w, fill, touch);
  }
  // The outline must come last to replace the fill at the rim; those pixels are counted in both
  // passes.
  touch += ModelArc(s, centre, 0, 360, rx, ry, outline);
  return touch;
}

}  // namespace pc::raster::testing
