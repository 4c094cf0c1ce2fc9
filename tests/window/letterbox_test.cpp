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

struct SizeCase {
  int scale, desktop_w, desktop_h;
  PixelSize expected;
};

TEST(InitialWindowSize, ScaleOrDefaultFittedToDesktop) {
  const SizeCase cases[] = {
      {0, 1920, 1080, {960, 720}},    // default
      {0, 0, 0, {960, 720}},          // desktop unknown
      {1, 1920, 1080, {640, 480}},    // --scale 1
      {3, 1920, 1080, {1920, 1440}},  // an asked scale is honoured
      {0, 1024, 600, {800, 600}},     // small desktop: fitted, 4:3 kept
      {0, 800, 1280, {800, 600}},     // portrait desktop
  };
  for (const SizeCase& c : cases) {
    const PixelSize got = InitialWindowSize(c.scale, c.desktop_w, c.desktop_h);
    EXPECT_EQ(got, c.expected) << "scale " << c.scale << " desktop " << c.desktop_w << "x"
                               << c.desktop_h << ": expected " << c.expected.w << "x"
                               << c.expected.h << ", got " << got.w << "x" << got.h;
  }
}

}  // namespace
}  // namespace pc
