/*
 * Finds the source row and column of each output pixel by integer division, which rounds down, and
 * copies bytes without blending. Column offsets are worked out once, and a repeated row is copied
 * from the one above.
 */
#include "frontends/headless/sharp_scale.h"

#include <cstring>
#include <vector>

namespace pc {

void ScaleSharp(const RgbImage& native, int width, int height, RgbImage& out) {
  if (out.width != width || out.height != height) out.Resize(width, height);
  if (native.width <= 0 || native.height <= 0) return;
  std::vector<int> columns(width);
  for (int x = 0; x < width; ++x) {
    // From 720 to 640, x = 7 reads column 7 and x = 8 reads column 9, so column 8 is dropped.
    columns[x] = static_cast<int>(static_cast<long long>(x) * native.width / width) * 3;
  }
  const std::size_t in_stride = static_cast<std::size_t>(native.width) * 3;
  const std::size_t out_stride = static_cast<std::size_t>(width) * 3;
  // No source row is -1, so the first output row never copies from a row above it.
  int last_source = -1;
  for (int y = 0; y < height; ++y) {
    const int source = static_cast<int>(static_cast<long long>(y) * native.height / height);
    std::uint8_t* row = out.rgb.data() + y * out_stride;
    if (source == last_source) {
      std::memcpy(row, row - out_stride, out_stride);
      continue;
    }
    last_source = source;
    const std::uint8_t* in = native.rgb.data() + source * in_stride;
    if (native.width == width) {
      std::memcpy(row, in, out_stride);
      continue;
    }
    for (int x = 0; x < width; ++x) std::memcpy(row + x * 3, in + columns[x], 3);
  }
}

}  // namespace pc
