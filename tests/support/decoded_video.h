// Test support: the picture an MP4 file shows at a moment, decoded back to
// 8-bit RGB (BT.709, limited range, as the recorder writes it), and how far
// two pictures differ.
//
//   const RgbImage frame = DecodePictureAt(dir + "/video.mp4", 2.5);
//   EXPECT_LT(MeanDifference(frame, expected), 2.0);
#pragma once

#include <string>

#include "video/rgb_image.h"

namespace pc::test {

// The frame on view at `seconds`: the last one stamped at or before it. An
// empty picture, with a test failure saying why, when there is none.
RgbImage DecodePictureAt(const std::string& path, double seconds);

// The mean of the absolute differences of all channels of all pixels; the
// largest possible (255) when the sizes differ.
double MeanDifference(const RgbImage& a, const RgbImage& b);

}  // namespace pc::test
