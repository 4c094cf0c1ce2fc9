// The phosphor's glow: light spreads a little from each pixel into its
// darker neighbours. Each channel of a pixel is raised by 3 / 8 of the amount
// by which the blur of its 3 x 3 neighbourhood (weights 1 2 1 by 1 2 1) is
// brighter; a pixel no darker than its surroundings, and so an area of one
// colour, stays as it is.
#pragma once

#include <vector>

#include "picture/span.h"
#include "video/rgb_image.h"

namespace pc {

// The columns of `out` in spans[y] for each row y of `picture`, from
// `picture` with its glow; `out` has the size of `picture`.
void AddGlow(const RgbImage& picture, const std::vector<Span>& spans, RgbImage& out);

}  // namespace pc
