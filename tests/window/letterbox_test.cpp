#include "frontends/window/letterbox.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

struct FitCase {
  int out_w, out_h;
  PixelRect expected;
};

TEST(FitFourThree, LargestCentredFourThreeRectangle) {
  const FitCase cases[] = {
      {640, 480, {0, 0, 640, 480}},        // exactly 4:3
      {960, 720, {0, 0, 960, 720}},        // default window
      {1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
      {800, 800, {0, 100, 800, 600}},      // square: bars above and below
      {641, 480, {0, 0, 640, 480}},        // one spare column: no shift
      {643, 480, {1, 0, 640, 480}},        // odd spare columns: centred, floor
      {1000, 751, {0, 0, 1000, 750}},      // round 3w/4 = 750
      {5, 3, {0, 0, 4, 3}},                // tiny
      {0, 480, {0, 0, 0, 0}},              // minimised
  };
  for (const FitCase& c : cases) {
    const PixelRect got = FitFourThree(c.out_w, c.out_h);
    EXPECT_EQ(got, c.expected) << "output " << c.out_w << "x" << c.out_h << ": expected "
                               << c.expected.x << "," << c.expected.y << " " << c.expected.w << "x"
                               << c.expected.h << ", got " << got.x << "," << got.y << " " << got.w
                               << "x" << got.h;
  }
}

}  // namespace
}  // namespace pc
