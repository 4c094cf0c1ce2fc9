/*
 * Boxes in the pixels that differ from the top left one and calls the picture blank when that box
 * fits in a text cell, wherever it lies.
 */
#include "frontends/window/blank_picture.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

// The text cursor fits in one cell of the 9 x 16 text-mode character box.
constexpr int kCellW = 9;
constexpr int kCellH = 16;

}  // namespace

bool PictureIsBlank(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) return true;
  const std::uint8_t* background = image.rgb.data();
  int left = image.width, right = -1, top = image.height, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
    for (int x = 0; x < image.width; ++x) {
      if (std::memcmp(row + x * 3, background, 3) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return true;
  // Both edges are inclusive: columns 9 to 17 differ by 8 and fit, 9 to 18 differ by 9 and do not.
  return right - left < kCellW && bottom - top < kCellH;
}

}  // namespace pc
