#include "picture/glow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

void AddGlow(const RgbImage& picture, const std::vector<bool>& rows, RgbImage& out) {
  const int w = picture.width;
  const int h = picture.height;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const auto row = [&](int y) { return picture.rgb.data() + std::clamp(y, 0, h - 1) * stride; };
  // Each row is blurred down its columns first, then along the row; the
  // edges repeat their outermost pixels. Sums up to 16 x 255 fit 16 bits.
  std::vector<std::uint16_t> columns(stride + 6);
  for (int y = 0; y < h; ++y) {
    if (!rows[static_cast<std::size_t>(y)]) continue;
    const std::uint8_t* above = row(y - 1);
    const std::uint8_t* here = row(y);
    const std::uint8_t* below = row(y + 1);
    std::uint16_t* sums = columns.data() + 3;
    for (std::size_t i = 0; i < stride; ++i) {
      sums[i] = static_cast<std::uint16_t>(above[i] + 2 * here[i] + below[i]);
    }
    for (int c = 0; c < 3; ++c) {
      columns[static_cast<std::size_t>(c)] = sums[c];
      sums[stride + static_cast<std::size_t>(c)] = sums[stride - 3 + static_cast<std::size_t>(c)];
    }
    std::uint8_t* dst = out.rgb.data() + y * stride;
    const std::uint16_t* left = columns.data();
    const std::uint16_t* right = columns.data() + 6;
    for (std::size_t i = 0; i < stride; ++i) {
      const auto blur = static_cast<std::uint16_t>(left[i] + 2 * sums[i] + right[i]);  // 16 x mean
      const auto own = static_cast<std::uint16_t>(16 * here[i]);
      const auto above_own = static_cast<std::uint16_t>(blur > own ? blur - own : 0);
      // 3 / 8 of the difference of the means: x 3 / 128 of the sums.
      const auto lit = static_cast<std::uint16_t>(here[i] + ((above_own * 3) >> 7));
      dst[i] = static_cast<std::uint8_t>(std::min<std::uint16_t>(lit, 255));
    }
  }
}

}  // namespace pc
