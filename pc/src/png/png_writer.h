// Writes a picture as a PNG file (no interlace) to a stream, so that callers
// choose the sink: a file, or memory in tests. A picture of at most 256
// colours is written with a palette of its colours (with their opacity, for
// RGBA), in as few bits a pixel as they need (1, 2, 4 or 8), which decodes to
// the same pixels in a fraction of the bytes; any other in 8 bits per
// channel. A palette of more than 16 colours is kept only where it gives the
// smaller file.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace pc {

// An error with the reason when the image is empty or malformed or the
// stream fails.
Expected<Done> WritePng(const RgbImage& image, std::ostream& out);
// The same for four bytes a pixel, red, green, blue and alpha, row after row.
Expected<Done> WriteRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height,
                            std::ostream& out);

}  // namespace pc
