// Surface: one page of 8-bit pixels (one colour index per byte), clipped at
// its edges, and Touch: what a drawing operation did to it, so the clock can
// charge for it. The raster functions know nothing else of the machine.
#pragma once

#include <cstdint>

namespace pc::raster {

struct Surface {
  std::uint8_t* pixels = nullptr;  // row after row, `width` bytes per row
  int width = 0;
  int height = 0;

  std::uint8_t* row(int y) const { return pixels + static_cast<long>(y) * width; }
};

struct Touch {
  std::uint64_t written = 0;  // pixels written
  std::uint64_t runs = 0;     // horizontal runs those pixels came in (a lone pixel is a run)
  std::uint64_t read = 0;     // pixels read back from the page
  std::uint64_t bytes = 0;    // block bytes copied

  Touch& operator+=(const Touch& o) {
    written += o.written;
    runs += o.runs;
    read += o.read;
    bytes += o.bytes;
    return *this;
  }
};

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace pc::raster
