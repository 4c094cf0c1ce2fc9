// GifPicture: every mode fills the 640 x 480 canvas with whole screen pixels
// in their own colours: rows repeated, text cells shown with their first
// eight columns.
#include "frontends/headless/gif/gif_picture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace {

using pc::GifPicture;
using pc::RgbImage;

// Each pixel's colour names its own column and row: (x % 256, x / 256 * 64 +
// y / 256, y % 256), so the canvas shows which screen pixel it took.
RgbImage Numbered(int w, int h) {
  RgbImage image;
  image.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * w + x) * 3;
      p[0] = static_cast<std::uint8_t>(x % 256);
      p[1] = static_cast<std::uint8_t>(x / 256 * 64 + y / 256);
      p[2] = static_cast<std::uint8_t>(y % 256);
    }
  }
  return image;
}

// The screen pixel the canvas took at (x, y).
std::pair<int, int> Source(const RgbImage& canvas, int x, int y) {
  const std::uint8_t* p = canvas.rgb.data() + (static_cast<std::size_t>(y) * canvas.width + x) * 3;
  return {p[0] + p[1] / 64 * 256, p[1] % 64 * 256 + p[2]};
}

TEST(GifPicture, EveryModeFillsTheCanvasWithWholeScreenPixels) {
  const struct { int w, h; } modes[] = {{640, 350}, {640, 200}, {640, 480}, {720, 400}};
  for (const auto& m : modes) {
    SCOPED_TRACE(std::to_string(m.w) + " x " + std::to_string(m.h));
    GifPicture gif;
    const RgbImage& canvas = gif.Update(Numbered(m.w, m.h));
    ASSERT_EQ(canvas.width, 640);
    ASSERT_EQ(canvas.height, 480);
    std::set<int> rows, columns;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const auto [sx, sy] = Source(canvas, x, y);
        ASSERT_EQ(sy, Source(canvas, 0, y).second) << "expected a canvas row from one screen row";
        ASSERT_EQ(sx, Source(canvas, x, 0).first) << "expected a canvas column from one column";
        rows.insert(sy);
        columns.insert(sx);
      }
    }
    EXPECT_EQ(static_cast<int>(rows.size()), m.h) << "expected every screen row shown";
    if (m.w == 720) {
      // 80 cells: columns 0..7 of each, the ninth left out.
      EXPECT_EQ(columns.size(), 640u);
      for (const int sx : columns) EXPECT_NE(sx % 9, 8) << "column " << sx;
    } else {
      EXPECT_EQ(columns.size(), 640u) << "expected every screen column shown once";
    }
  }
}

}  // namespace
