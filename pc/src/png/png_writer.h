// Writes an RGB picture as a PNG file (8 bits per channel, no interlace) to a
// stream, so that callers choose the sink: a file, or memory in tests.
#pragma once

#include <ostream>
#include <string>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace pc {

// An error with the reason when the image is empty or malformed or the
// stream fails.
Expected<Done> WritePng(const RgbImage& image, std::ostream& out);

}  // namespace pc
