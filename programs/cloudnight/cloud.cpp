#include "cloud.h"

#include <pc/graph.h>
#include <pc/runtime.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cloudnight {
namespace {

constexpr std::size_t kRows = 21;
constexpr std::size_t kColumns = 38;

using CloudPicture = std::array<std::array<pc::ColorIndex, kColumns>, kRows>;

// The picture, one decimal digit per pixel: 8 the dark-grey cloud, 0 the
// night sky (the background), 4 the red eyes (a diagonal cross on the left,
// an upright one on the right), 2 the green smile.
constexpr std::array<std::string_view, kRows> kPictureRows = {
    "00088880000088880000000008880000000000", "00888888000888888000000888888000000880",
    "08888888888888888800008888888800008888", "08888888888888888800008884888800008888",
    "00888884848888888000088844488880008880", "00088888488888880008888884888888008880",
    "00888884848888800888888888888888088888", "08888888888888888888888888888888888888",
    "88888888888888888888888888888888888880", "88888888888888888888888888888888888800",
    "88888888888888888888888888888888880000", "08888888882288888888888822888888800880",
    "00888888888228882282288228888888808888", "00000000888822222222222288888888888888",
    "00880000088882222222222888888888888880", "08888000088888888888888888888888888800",
    "08888800888888888888888888888008888800", "08888888888800888800000088880000888800",
    "00888888888800888800000088880008888880", "08888888888808888800888888800088888888",
    "08880000888808888008888888000888000888",
};

consteval CloudPicture FromDigits(const std::array<std::string_view, kRows>& rows) {
  CloudPicture picture{};
  for (std::size_t r = 0; r < kRows; ++r) {
    if (rows[r].size() != kColumns) throw "a picture row must hold 38 digits";
    for (std::size_t c = 0; c < kColumns; ++c) {
      picture[r][c] = static_cast<pc::ColorIndex>(rows[r][c] - '0');
    }
  }
  return picture;
}

// One byte a pixel, row after row.
constexpr CloudPicture cloudPicture = FromDigits(kPictureRows);

// The picture's pixel (col, row), both counted from 1, lands on
// (kPictureX + col, kPictureY + row).
constexpr std::int16_t kPictureX = 100;
constexpr std::int16_t kPictureY = 100;

struct Corners {
  std::int16_t x1, y1, x2, y2;
};

constexpr Corners kCloudBlock = {95, 99, 138, 121};

void PaintCloud() {
  for (std::uint8_t row = 1; row <= kRows; ++row) {
    for (std::uint8_t col = 1; col <= kColumns; ++col) {
      pc::PutPixel(kPictureX + col, kPictureY + row, cloudPicture[row - 1][col - 1]);
    }
  }
}

}  // namespace

pc::ImageBlock CaptureCloud() {
  PaintCloud();
  const Corners& b = kCloudBlock;
  pc::ImageBlock cloudImage = pc::GetMem(pc::ImageSize(b.x1, b.y1, b.x2, b.y2));
  pc::GetImage(b.x1, b.y1, b.x2, b.y2, cloudImage);
  return cloudImage;
}

}  // namespace cloudnight
