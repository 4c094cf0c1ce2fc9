// Flood fill: bounded by the border colour and the edges, 4-connected, and
// safe when the pattern paints the border colour itself.
#include <gtest/gtest.h>

#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

// A winding region: the fill must turn back up and down through the bays.
const std::vector<std::string> kComb = {
    "ffffffffffff", "f..f...f...f", "f..f.f.f.f.f", "f....f...f.f", "fffffffffff.", "f.1........f",
};

TEST(RasterFloodFill, FillsTheWindingRegionUpToTheBorder) {
  Canvas canvas = Canvas::FromPicture(kComb);
  Surface s = canvas.surface();
  const Touch t = FloodFill(s, {1, 1}, 15, SolidFillOf(4));
  const std::vector<std::string> expected = {
      "ffffffffffff", "f44f444f444f", "f44f4f4f4f4f",
      "f4444f444f4f", "fffffffffff.", "f.1........f",
  };
  EXPECT_EQ(canvas.Picture(), expected);
  EXPECT_EQ(t.written, 22u);
  EXPECT_GE(t.read, t.written);
}

TEST(RasterFloodFill, PaintsOverOtherColoursButNotThroughDiagonalGaps) {
  Canvas canvas = Canvas::FromPicture({
      "...f....",
      "..f.....",
      ".f..2...",
      "f.......",
  });
  Surface s = canvas.surface();
  FloodFill(s, {5, 1}, 15, SolidFillOf(6));
  EXPECT_EQ(canvas.Picture(), (std::vector<std::string>{
                                  "...f6666",
                                  "..f66666",
                                  ".f666666",
                                  "f6666666",
                              }));
}

TEST(RasterFloodFill, SeedsThatChangeNothing) {
  struct Case {
    const char* name;
    Point seed;
  };
  for (const Case c : {Case{"on the border", {0, 0}}, Case{"left of the surface", {-1, 2}},
                       Case{"below the surface", {3, 6}}, Case{"far away", {-32768, 32767}}}) {
    Canvas canvas = Canvas::FromPicture(kComb);
    Surface s = canvas.surface();
    const Touch t = FloodFill(s, c.seed, 15, SolidFillOf(4));
    EXPECT_EQ(canvas.Picture(), kComb) << c.name;
    EXPECT_EQ(t.written, 0u) << c.name;
  }
}

TEST(RasterFloodFill, WithoutTheBorderColourFillsTheWholeSurface) {
  Canvas canvas = Canvas::FromPicture(kComb);
  Surface s = canvas.surface();
  const Touch t = FloodFill(s, {6, 5}, 6, SolidFillOf(1));
  EXPECT_EQ(canvas.Count(1), 72);
  EXPECT_EQ(t.written, 72u);
  EXPECT_EQ(t.runs, 6u) << "one span per row";
  EXPECT_TRUE(canvas.GuardsIntact());
}

// A dot pattern in the border colour itself: the fill must still end, cover
// the region exactly once, and leave the border where it was.
TEST(RasterFloodFill, PatternInTheBorderColourTerminates) {
  Canvas canvas(40, 30);
  Surface s = canvas.surface();
  DrawLine(s, {2, 2}, {37, 2}, 6, kSolid);
  DrawLine(s, {37, 2}, {37, 27}, 6, kSolid);
  DrawLine(s, {37, 27}, {2, 27}, 6, kSolid);
  DrawLine(s, {2, 27}, {2, 2}, 6, kSolid);
  const Fill dots{FillPatternBits(11), 6};  // CloseDotFill in brown
  const Touch t = FloodFill(s, {20, 15}, 6, dots);
  EXPECT_EQ(t.written, 34u * 24u);
  for (int y = 3; y <= 26; ++y) {
    for (int x = 3; x <= 36; ++x) {
      const bool bit = (dots.rows[y & 7] >> (7 - (x & 7))) & 1;
      ASSERT_EQ(canvas.at(x, y), bit ? 6 : 0) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(canvas.at(0, 0), 0) << "fill escaped";
}

}  // namespace
}  // namespace pc::raster::testing
