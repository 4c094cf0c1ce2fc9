// Writes an RGB picture as a PNG file (8 bits per channel, no interlace) to a
// stream, so that callers choose the sink: a file, or memory in tests.
#pragma once

#include <ostream>
#include <string>

#include "video/rgb_image.h"

namespace pc {

// False, with the reason in `error`, when the image is empty or malformed or
// the stream fails.
bool WritePng(const RgbImage& image, std::ostream& out, std::string& error);

}  // namespace pc
