// Where the window opens: the size from a scale, a remembered size or the
// default, kept on the desktop, and a remembered place used only where the
// window lies wholly on a display.
#include "frontends/window/window_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

// A scale comes before a remembered size, and that before the default. The result's scale is 0
// when the size does not come from one. A scale is lowered to what fits: on 1920 x 1080 the width
// allows 3 and the height 2, so 8 becomes 2, 1280 x 960.
TEST(StartWindowSize, AScaleOrTheRememberedOrTheDefaultSizeKeptOnTheDesktop) {
  const struct {
    const char* what;
    int scale;
    std::optional<PixelSize> remembered;
    // A desktop of 0 x 0 is one whose size is unknown, and sets no limit. Otherwise the default
    // shrinks as a 4:3 whole: 1024 x 600 gives 600 * 4 / 3 = 800 wide, where a remembered size has
    // each side cut by itself, 2500 x 900 to 1920 x 900.
    PixelSize desktop;
    StartSize expected;
  } cases[] = {
      {"default", 0, {}, {1920, 1080}, {{960, 720}, 0}},
      {"desktop unknown", 0, {}, {0, 0}, {{960, 720}, 0}},
      {"small desktop: the default fitted, 4:3", 0, {}, {1024, 600}, {{800, 600}, 0}},
      {"portrait desktop", 0, {}, {800, 1280}, {{800, 600}, 0}},
      {"scale 1", 1, {}, {1920, 1080}, {{640, 480}, 1}},
      {"a scale that fits exactly", 2, {}, {1280, 960}, {{1280, 960}, 2}},
      {"scale 8 on full HD: the largest that fits", 8, {}, {1920, 1080}, {{1280, 960}, 2}},
      {"a scale on an unknown desktop", 3, {}, {0, 0}, {{1920, 1440}, 3}},
      {"not even scale 1 fits", 2, {}, {600, 400}, {{533, 400}, 0}},
      {"remembered", 0, PixelSize{1000, 500}, {1920, 1080}, {{1000, 500}, 0}},
      {"remembered, larger than the desktop",
       0,
       PixelSize{2500, 900},
       {1920, 1080},
       {{1920, 900}, 0}},
      {"a scale before the remembered size",
       1,
       PixelSize{1000, 500},
       {1920, 1080},
       {{640, 480}, 1}},
  };
  for (const auto& c : cases) {
    const StartSize got = StartWindowSize(c.scale, c.remembered, c.desktop);
    EXPECT_EQ(got, c.expected) << c.what << ": expected " << c.expected.size.w << "x"
                               << c.expected.size.h << " (scale " << c.expected.scale << "), got "
                               << got.size.w << "x" << got.size.h << " (scale " << got.scale << ")";
  }
}

TEST(StartWindowPlace, ARememberedPlaceWhereTheWindowLiesWhollyOnItsDisplay) {
  // Two displays side by side, the first with a panel of 40 along its top.
  const std::vector<PixelRect> displays = {{0, 40, 1920, 1040}, {1920, 0, 1280, 1024}};
  const PixelSize size = {960, 720};
  const struct {
    const char* what;
    // The far edges count too: from y = 400 a window 720 high ends at 1120, past the first
    // display's 40 + 1040 = 1080.
    std::optional<PixelPoint> place;
    std::size_t display;
    std::optional<PixelPoint> placed;
  } cases[] = {
      {"none remembered", std::nullopt, 0, std::nullopt},
      {"on the first", PixelPoint{100, 100}, 0, PixelPoint{100, 100}},
      {"on the second", PixelPoint{2000, 50}, 1, PixelPoint{2000, 50}},
      {"reaching past the first's bottom", PixelPoint{100, 400}, 0, std::nullopt},
      {"reaching past the second's right", PixelPoint{2400, 0}, 1, std::nullopt},
      {"under the panel", PixelPoint{100, 10}, 0, std::nullopt},
      {"on a display gone since", PixelPoint{4000, 100}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    // Without a place, or with one on none of the displays, the first display is taken; the window
    // is then given no place, as the expected entries show.
    const std::size_t display = DisplayOf(c.place, displays);
    EXPECT_EQ(display, c.display) << c.what;
    EXPECT_EQ(PlaceOnDisplay(c.place, size, displays[display]), c.placed) << c.what;
  }
}

}  // namespace
}  // namespace pc
