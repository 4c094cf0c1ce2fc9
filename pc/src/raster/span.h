// Horizontal spans, the unit every filled shape is drawn in: clipped to the
// surface, written with memset-speed loops, and counted into a Touch (one run
// per span that leaves at least one pixel on the surface).
#pragma once

#include <cstdint>

#include "raster/raster.h"

namespace pc::raster {

// Clips the span x0..x1 (both included, x0 <= x1) of row y to the surface.
// Returns false when nothing of it is left.
bool ClipSpan(const Surface& s, int y, int& x0, int& x1);

// Writes pixels x0..x1 of row y in one colour.
void SolidSpan(Surface& s, int y, int x0, int x1, std::uint8_t color, Touch& touch);

// Writes pixels x0..x1 of row y in the fill pattern (row y mod 8, column
// x mod 8 of the page).
void PatternSpan(Surface& s, int y, int x0, int x1, const Fill& fill, Touch& touch);

// Writes pixels x0..x1 of row y with no clipping or counting; the caller has
// clipped them already.
void WritePatternRun(std::uint8_t* row, int x0, int x1, std::uint8_t bits, std::uint8_t color);

}  // namespace pc::raster
