// The tables the tower cartoon's painters draw from, and the capture of a
// screen rectangle as a pixel block.
#pragma once

#include <pc/image_block.h>

#include <cstdint>

namespace tower {

// A rectangle by two corners, both included, as Bar and GetImage take them.
struct Area {
  std::int16_t x1, y1, x2, y2;
};

// A line from (x1, y1) to (x2, y2).
struct Segment {
  std::int16_t x1, y1, x2, y2;
};

// A block of ImageSize bytes taken from the run time's memory, never given
// back, holding the pixels of `area` (any part off the screen comes out black).
pc::ImageBlock Capture(const Area& area);

}  // namespace tower
