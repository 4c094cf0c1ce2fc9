// Test support: how wide each source pixel came out in a scaled line of
// alternating dark (0) and light (255) source pixels, read from the line
// alone. An edge between two source pixels lies at a pixel boundary where the
// line turns from one to the other, or inside a grey output pixel, as far in
// as that pixel's share of the colour before the edge. An edge softened over
// more than one output pixel reads as more edges than there are, and so as
// more widths than source pixels, most of them wrong.
//
//   const std::vector<double> widths = MeasureWidths(brightness_of_each_pixel);
#pragma once

#include <vector>

namespace pc::test {

// `line` holds each output pixel's brightness, 0..255; it starts with a
// pure (0 or 255) pixel. One width per source pixel found.
std::vector<double> MeasureWidths(const std::vector<int>& line);

// The signed difference from `expected` of the width furthest from it.
double WorstWidthError(const std::vector<double>& widths, double expected);

}  // namespace pc::test
