// What a thin solid line would touch, worked out without drawing it: for the
// shapes that set a line's pixels some other way and must charge as the line
// drawer does.
#pragma once

#include "raster/surface.h"

namespace pc::raster {

// The Touch of DrawLine(s, a, b, colour, {0xFFFF, 1}).
Touch SolidLineTouch(const Surface& s, Point a, Point b);

}  // namespace pc::raster
