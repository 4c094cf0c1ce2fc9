// Filled polygons: an even-odd scanline fill sampled at pixel centres (the
// integer coordinates), then the outline drawn edge by edge; a convex polygon
// filled and outlined in one colour is drawn in one pass instead
// (convex_polygon.h), to the same pixels and Touch.
//
// Each edge covers the rows from its upper end to just above its lower end,
// so a vertex between two edges is crossed once. Its crossing of a row is
// kept exactly, as a whole part and a remainder stepped from row to row; a
// span runs from the first pixel at or right of one crossing to the last at
// or left of the next.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "raster/convex_polygon.h"
#include "raster/floor_div.h"
#include "raster/raster.h"
#include "raster/small_buffer.h"
#include "raster/span.h"

namespace pc::raster {

namespace {

// Polygons of up to this many points keep their edges on the stack.
constexpr std::size_t kFewEdges = 32;

struct Edge {
  int first_row;  // rows first_row .. end_row - 1, clipped to the surface
  int end_row;
  long long x;     // the crossing of the current row is x + rest / dy,
  long long rest;  // 0 <= rest < dy
  long long dy;    // > 0
  long long step;  // x moves by step + step_rest / dy a row
  long long step_rest;

  // The crossing as a sort key: 2x, plus 1 when it lies past x. Crossings
  // strictly between the same two pixel centres give the same spans in
  // either order, so this orders them well enough.
  long long key() const { return 2 * x + (rest != 0); }

  void NextRow() {
    rest += step_rest;
    const bool carry = rest >= dy;
    rest -= carry ? dy : 0;
    x += step + carry;
  }
};

// The span between two crossings of row y, given by their keys in order.
inline void Span(Surface& s, int y, long long from, long long to, const Fill& fill, Touch& touch) {
  const long long left = (from + 1) >> 1;  // the first pixel at or right of it
  const long long right = to >> 1;         // the last at or left of it
  if (left > right) return;
  const int x0 = static_cast<int>(std::max(left, -1LL));
  const int x1 = static_cast<int>(std::min(right, static_cast<long long>(s.width)));
  PatternSpan(s, y, x0, x1, fill, touch);
}

// Rows y0..y1 - 1 crossed by two edges: one span a row, between them in
// whichever order they come.
void TwoEdgeRows(Surface& s, Edge& edge_a, Edge& edge_b, int y0, int y1, const Fill& fill,
                 Touch& touch) {
  // Copies, so that they stay in registers while the pixels are written.
  Edge a = edge_a;
  Edge b = edge_b;
  if (fill.solid()) {
    // The rows lie on the surface; only the spans' ends need clipping.
    std::uint8_t* row = s.row(y0);
    const long long last = s.width - 1;
    std::uint64_t written = 0;
    std::uint64_t runs = 0;
    for (int y = y0; y < y1; ++y, row += s.width) {
      const long long ka = a.key();
      const long long kb = b.key();
      const long long left = std::max((std::min(ka, kb) + 1) >> 1, 0LL);
      const long long right = std::min(std::max(ka, kb) >> 1, last);
      if (left <= right) {
        FillBytes(row + left, static_cast<std::size_t>(right - left + 1), fill.color);
        written += static_cast<std::uint64_t>(right - left + 1);
        ++runs;
      }
      a.NextRow();
      b.NextRow();
    }
    touch.written += written;
    touch.runs += runs;
  } else {
    for (int y = y0; y < y1; ++y) {
      const long long ka = a.key();
      const long long kb = b.key();
      Span(s, y, std::min(ka, kb), std::max(ka, kb), fill, touch);
      a.NextRow();
      b.NextRow();
    }
  }
  edge_a = a;
  edge_b = b;
}

// Rows y0..y1 - 1 crossed by any number of edges, sorted afresh each row.
void ManyEdgeRows(Surface& s, Edge* const* active, std::size_t count, long long* keys, int y0,
                  int y1, const Fill& fill, Touch& touch) {
  for (int y = y0; y < y1; ++y) {
    for (std::size_t i = 0; i < count; ++i) {
      // Insertion sort as the crossings come: a row has only a few.
      const long long key = active[i]->key();
      std::size_t at = i;
      for (; at > 0 && keys[at - 1] > key; --at) keys[at] = keys[at - 1];
      keys[at] = key;
      active[i]->NextRow();
    }
    for (std::size_t i = 0; i + 1 < count; i += 2) Span(s, y, keys[i], keys[i + 1], fill, touch);
  }
}

void FillInside(Surface& s, std::span<const Point> points, const Fill& fill, Touch& result) {
  Touch touch;
  const std::size_t n = points.size();
  SmallBuffer<Edge, kFewEdges> edge_store(n);
  SmallBuffer<Edge*, kFewEdges> active_store(n);
  SmallBuffer<long long, kFewEdges> key_store(n);
  SmallBuffer<int, kFewEdges> row_store(2 * n);
  Edge* const edges = edge_store.data();
  Edge** const active = active_store.data();
  long long* const keys = key_store.data();
  int* const rows = row_store.data();
  std::size_t edge_count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = points[i];
    const Point b = points[(i + 1) % n];
    if (a.y == b.y) continue;
    const Point& upper = a.y < b.y ? a : b;
    const Point& lower = a.y < b.y ? b : a;
    Edge e;
    e.first_row = std::max(upper.y, 0);
    e.end_row = std::min(lower.y, s.height);
    if (e.first_row >= e.end_row) continue;
    e.dy = static_cast<long long>(lower.y) - upper.y;
    const long long dx = static_cast<long long>(lower.x) - upper.x;
    e.step = FloorDiv(dx, e.dy);
    e.step_rest = dx - e.step * e.dy;
    const Wide along = static_cast<Wide>(e.first_row - upper.y) * dx;
    const long long whole = FloorDiv(along, e.dy);
    e.x = upper.x + whole;
    e.rest = static_cast<long long>(along - static_cast<Wide>(whole) * e.dy);
    rows[2 * edge_count] = e.first_row;
    rows[2 * edge_count + 1] = e.end_row;
    edges[edge_count++] = e;
  }
  // Between two rows where an edge begins or ends, the same edges cross
  // every row.
  std::sort(rows, rows + 2 * edge_count);
  const std::size_t bands =
      static_cast<std::size_t>(std::unique(rows, rows + 2 * edge_count) - rows);
  for (std::size_t band = 0; band + 1 < bands; ++band) {
    const int y0 = rows[band];
    const int y1 = rows[band + 1];
    std::size_t count = 0;
    for (std::size_t i = 0; i < edge_count; ++i) {
      if (edges[i].first_row <= y0 && edges[i].end_row >= y1) active[count++] = &edges[i];
    }
    if (count == 2) {
      TwoEdgeRows(s, *active[0], *active[1], y0, y1, fill, touch);
    } else {
      ManyEdgeRows(s, active, count, keys, y0, y1, fill, touch);
    }
  }
  result += touch;
}

// The one colour the fill paints every pixel in, if it paints them all
// alike: its colour where the pattern is solid, colour 0 where the pattern
// is empty or the colour is 0.
std::optional<std::uint8_t> UniformColor(const Fill& fill) {
  if (fill.color == 0 || fill.solid()) return fill.color;
  for (const std::uint8_t bits : fill.rows) {
    if (bits != 0) return std::nullopt;
  }
  return 0;
}

}  // namespace

Touch FillPolygon(Surface& s, std::span<const Point> points, const Fill& fill, std::uint8_t outline,
                  const LineStyle& style) {
  Touch touch;
  if (points.empty()) return touch;
  const std::optional<std::uint8_t> color = UniformColor(fill);
  if (color && *color == outline && style.width < 3 && style.pattern == 0xFFFF &&
      FillConvexPolygon(s, points, outline, touch)) {
    return touch;
  }
  FillInside(s, points, fill, touch);
  for (std::size_t i = 0; i < points.size(); ++i) {
    touch += DrawLine(s, points[i], points[(i + 1) % points.size()], outline, style);
  }
  return touch;
}

}  // namespace pc::raster
