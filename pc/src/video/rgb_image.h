// An RGB picture of the screen as shown: 8 bits per channel, row after row.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
  friend bool operator==(const RgbImage&, const RgbImage&) = default;

  void Resize(int w, int h) {
    width = w;
    height = h;
    rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
  }
};

}  // namespace pc
