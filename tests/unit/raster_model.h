// Plain models of the drawing core, for comparing it against: each draws
// pixel by pixel, in the most direct way its contract allows, what the core
// draws with its fast paths, and counts the same Touch.
//
// - ModelLine: every step of 0..major, the minor coordinate by exact
//   division, a pixel and a run check at each.
// - ModelPolygonFill: the fill only; every row crossed with every edge in
//   exact fractions, sorted, and filled between pairs.
// - ModelFloodFill: the span traversal (a stack of runs, widened, filled,
//   the rows above and below searched left to right) with a map of filled
//   pixels, reading one pixel at a time.
// - ModelArc: every outline run of the ellipse, every pixel tested against
//   the angle range.
// - ModelFillEllipse: the rows filled, then the outline drawn over them.
#pragma once

#include "raster/raster.h"

namespace pc::raster::testing {

Touch ModelLine(Surface& s, Point a, Point b, std::uint8_t color, const LineStyle& style);
Touch ModelPolygonFill(Surface& s, std::span<const Point> points, const Fill& fill);
Touch ModelFloodFill(Surface& s, Point seed, std::uint8_t border, const Fill& fill);
Touch ModelArc(Surface& s, Point centre, int start, int end, int rx, int ry, std::uint8_t color);
Touch ModelFillEllipse(Surface& s, Point centre, int rx, int ry, const Fill& fill,
                       std::uint8_t outline);

}  // namespace pc::raster::testing
