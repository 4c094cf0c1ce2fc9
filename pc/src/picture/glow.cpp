#include "picture/glow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

void AddGlow(const RgbImage& picture, const std::vector<Span>& spans, RgbImage& out) {
  const int w = picture.width;
  const int h = picture.height;
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  const auto row = [&](int y) { return picture.rgb.data() + std::clamp(y, 0, h - 1) * stride; };
  // Each row is blurred down its columns first, then along the row; the
  // edges repeat their outermost pixels. Sums up to 16 x 255 fit 16 bits.
  // The column sums cover first - 1 .. last + 1, at sums[-3 ..].
  std::vector<std::uint16_t> columns(stride + 6);
  std::uint16_t* sums = columns.data() + 3;
  for (int y = 0; y < h; ++y) {
    const Span span = spans[static_cast<std::size_t>(y)];
    if (span.empty()) continue;
    const std::size_t from = static_cast<std::size_t>(span.first) * 3;
    const std::size_t to = static_cast<std::size_t>(span.last + 1) * 3;
    const std::size_t sum_from = span.first > 0 ? from - 3 : from;
    const std::size_t sum_to = span.last + 1 < w ? to + 3 : to;
    const std::uint8_t* above = row(y - 1);
    const std::uint8_t* here = row(y);
    const std::uint8_t* below = row(y + 1);
    for (std::size_t i = sum_from; i < sum_to; ++i) {
      sums[i] = static_cast<std::uint16_t>(above[i] + 2 * here[i] + below[i]);
    }
    for (std::size_t c = 0; c < 3; ++c) {
      if (span.first == 0) sums[c - 3] = sums[c];
      if (span.last + 1 == w) sums[stride + c] = sums[stride - 3 + c];
    }
    std::uint8_t* dst = out.rgb.data() + y * stride;
    for (std::size_t i = from; i < to; ++i) {
      const auto blur = static_cast<std::uint16_t>(sums[i - 3] + 2 * sums[i] + sums[i + 3]);
      const auto own = static_cast<std::uint16_t>(16 * here[i]);
      const auto above_own = static_cast<std::uint16_t>(blur > own ? blur - own : 0);
      // 3 / 8 of the difference of the means: 3 / 128 of the sums'.
      const auto lit = static_cast<std::uint16_t>(here[i] + ((above_own * 3) >> 7));
      dst[i] = static_cast<std::uint8_t>(std::min<std::uint16_t>(lit, 255));
    }
  }
}

}  // namespace pc
