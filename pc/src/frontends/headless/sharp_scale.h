// Scaling a native picture (640 x 350, 640 x 200, 640 x 480, or 720 x 400
// for text) to an export's size, for pictures that must keep their exact
// colours: each output pixel is the source pixel under its top-left corner,
// so every source row and column is repeated a whole number of times (or
// dropped, narrowing 720 to 640: then the dropped column is the ninth of
// each text cell, the gap between glyphs).
#pragma once

#include "video/rgb_image.h"

namespace pc {

void ScaleSharp(const RgbImage& native, int width, int height, RgbImage& out);

}  // namespace pc
