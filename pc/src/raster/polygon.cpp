// Filled polygons: an even-odd scanline fill sampled at pixel centres (the
// integer coordinates), then the outline drawn edge by edge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/raster.h"
#include "raster/span.h"

namespace pc::raster {

namespace {

void FillInside(Surface& s, std::span<const Point> points, const Fill& fill, Touch& touch) {
  int top = points[0].y;
  int bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, s.height - 1);
  std::vector<double> crossings;
  const std::size_t n = points.size();
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const Point a = points[i];
      const Point b = points[(i + 1) % n];
      if (a.y == b.y) continue;
      // Each edge covers the rows from its upper end to just above its lower
      // end, so a vertex between two edges is crossed once.
      const Point& upper = a.y < b.y ? a : b;
      const Point& lower = a.y < b.y ? b : a;
      if (y < upper.y || y >= lower.y) continue;
      crossings.push_back(upper.x + static_cast<double>(y - upper.y) * (lower.x - upper.x) /
                                        (lower.y - upper.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const double left = std::ceil(crossings[i]);
      const double right = std::floor(crossings[i + 1]);
      if (left > right) continue;
      // Clamp before converting: crossings of far-away edges may exceed int.
      const int x0 = static_cast<int>(std::max(left, -1.0));
      const int x1 = static_cast<int>(std::min(right, static_cast<double>(s.width)));
      PatternSpan(s, y, x0, x1, fill, touch);
    }
  }
}

}  // namespace

Touch FillPolygon(Surface& s, std::span<const Point> points, const Fill& fill, std::uint8_t outline,
                  const LineStyle& style) {
  Touch touch;
  if (points.empty()) return touch;
  FillInside(s, points, fill, touch);
  for (std::size_t i = 0; i < points.size(); ++i) {
    touch += DrawLine(s, points[i], points[(i + 1) % points.size()], outline, style);
  }
  return touch;
}

}  // namespace pc::raster
