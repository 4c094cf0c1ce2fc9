#include "cloud.h"

#include <pc/graph.h>
#include <pc/runtime.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cloudsun {
namespace {

constexpr std::size_t kRows = 21;
constexpr std::size_t kColumns = 38;

using CloudPicture = std::array<std::array<pc::ColorIndex, kColumns>, kRows>;

// The picture, one decimal digit per pixel: 8 the dark-grey cloud, 9 the sky,
// 4 the red eyes (a diagonal cross on the left, an upright one on the
// right), 2 the green smile.
constexpr std::array<std::string_view, kRows> kPictureRows = {
    "99988889999988889999999998889999999999", "99888888999888888999999888888999999889",
    "98888888888888888899998888888899998888", "98888888888888888899998884888899998888",
    "99888884848888888999988844488889998889", "99988888488888889998888884888888998889",
    "99888884848888899888888888888888988888", "98888888888888888888888888888888888888",
    "88888888888888888888888888888888888889", "88888888888888888888888888888888888899",
    "88888888888888888888888888888888889999", "98888888882288888888888822888888899889",
    "99888888888228882282288228888888898888", "99999999888822222222222288888888888888",
    "99889999988882222222222888888888888889", "98888999988888888888888888888888888899",
    "98888899888888888888888888888998888899", "98888888888899888899999988889999888899",
    "99888888888899888899999988889998888889", "98888888888898888899888888899988888888",
    "98889999888898888998888888999888999888",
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

}  // namespace cloudsun
