/*
 * Builds small pictures in memory and checks which of them PictureIsBlank calls blank. Filled
 * gives the one-colour ground and Paint puts a grey block on it. A 9 x 2 block still leaves the
 * picture blank, while a block 10 pixels wide does not.
 */
#include "frontends/window/blank_picture.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

RgbImage Filled(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbImage image;
  image.Resize(w, h);
  for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
    image.rgb[i] = r;
    image.rgb[i + 1] = g;
    image.rgb[i + 2] = b;
  }
  return image;
}

// Nothing is clipped, so the block must lie inside the image. In a 640 x 350 picture the dot at
// 639, 349 starts at byte (349 * 640 + 639) * 3 = 671997, the last three of 672000.
void Paint(RgbImage& image, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
      p[0] = p[1] = p[2] = 0xAA;
    }
  }
}

TEST(PictureIsBlank, OneColourOrOnlyACursorIsBlank) {
  EXPECT_TRUE(PictureIsBlank(Filled(720, 400, 0, 0, 0)));
  EXPECT_TRUE(PictureIsBlank(Filled(640, 350, 0, 0, 170))) << "a uniform blue screen";
  RgbImage cursor = Filled(720, 400, 0, 0, 0);
  Paint(cursor, 0, 14, 9, 2);  // the underline cursor at the top-left cell
  EXPECT_TRUE(PictureIsBlank(cursor));
}

TEST(PictureIsBlank, AnythingLargerThanOneCellIsKept) {
  RgbImage two_cells = Filled(720, 400, 0, 0, 0);
  Paint(two_cells, 0, 0, 10, 16);  // spans two character columns
  EXPECT_FALSE(PictureIsBlank(two_cells));
  // Two pixels are fewer than the cursor's 18, so a count of differing pixels could not tell these
  // cases apart; their spread does.
  RgbImage apart = Filled(640, 350, 0, 0, 0);
  Paint(apart, 0, 0, 1, 1);
  Paint(apart, 639, 349, 1, 1);  // two dots far apart
  EXPECT_FALSE(PictureIsBlank(apart));
}

}  // namespace
}  // namespace pc
