// Convex polygons whose fill and outline are of one colour, drawn as one span
// a row: the same pixels and the same Touch as the fill followed by the
// outline's thin solid lines, without writing any pixel twice.
#pragma once

#include <cstdint>
#include <span>

#include "raster/surface.h"

namespace pc::raster {

// Draws the polygon, filled and outlined in `color`, and adds what the fill
// and the lines would have touched, if it is convex and each row between its
// top and bottom crosses its outline twice. Otherwise returns false, having
// drawn and counted nothing.
bool FillConvexPolygon(Surface& s, std::span<const Point> points, std::uint8_t color, Touch& touch);

}  // namespace pc::raster
