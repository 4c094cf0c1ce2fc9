// Filled polygons: even-odd interior, outline closed from last to first.
#include <gtest/gtest.h>

#include <vector>

#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

TEST(RasterPolygon, FillsTheInsideAndClosesTheOutline) {
  Canvas canvas(12, 8);
  Surface s = canvas.surface();
  // Only two sides are spelled out by consecutive points; the left one, column 1 down to row 6,
  // appears only if the outline is closed.
  const std::vector<Point> triangle = {{1, 1}, {10, 1}, {1, 6}};
  FillPolygon(s, triangle, SolidFillOf(2), 15, kSolid);
  // In row 2 the slanted side crosses at 8.2, so the fill spans columns 1 to 8; the outline then
  // covers 1, 8 and 9, leaving colour 2 in 2 to 7.
  const std::vector<std::string> expected = {
      "............", ".ffffffffff.", ".f222222ff..", ".f2222ff....",
      ".f22ff......", ".fff........", ".f..........", "............",
  };
  EXPECT_EQ(canvas.Picture(), expected);
}

// An outer square and an inner one joined by a bridge: even-odd leaves the
// inner square empty.
TEST(RasterPolygon, EvenOddLeavesHoles) {
  Canvas canvas(24, 24);
  Surface s = canvas.surface();
  // The bridge is walked out and back, so its two crossings cancel. Row 11 crosses at 2, 8, 15 and
  // 21, which fills 2 to 8 and 15 to 21 and leaves column 11 empty.
  const std::vector<Point> ring = {{2, 2}, {21, 2}, {21, 21}, {2, 21}, {2, 2},
                                   {8, 8}, {8, 15}, {15, 15}, {15, 8}, {8, 8}};
  FillPolygon(s, ring, SolidFillOf(3), 1, kSolid);
  EXPECT_EQ(canvas.at(11, 11), 0) << "hole filled";
  EXPECT_EQ(canvas.at(5, 18), 3) << "ring not filled";
  EXPECT_EQ(canvas.at(18, 5), 3) << "ring not filled";
  EXPECT_EQ(canvas.at(0, 0), 0);
  EXPECT_EQ(canvas.at(22, 22), 0);
}

TEST(RasterPolygon, DegenerateAndFarAwayPolygons) {
  Canvas canvas(10, 10);
  Surface s = canvas.surface();
  EXPECT_EQ(FillPolygon(s, std::vector<Point>{}, SolidFillOf(2), 15, kSolid).written, 0u);
  const std::vector<Point> one = {{4, 4}};
  FillPolygon(s, one, SolidFillOf(2), 15, kSolid);
  EXPECT_EQ(canvas.Count(15), 1) << "a single point is drawn as a point";
  // The long side runs along x = y through the canvas, so the corners checked below lie well away
  // from the thick outline, one on each side.
  const std::vector<Point> huge = {{-32768, -32768}, {32767, -32768}, {32767, 32767}};
  FillPolygon(s, huge, SolidFillOf(2), 15, kThick);
  EXPECT_TRUE(canvas.GuardsIntact());
  EXPECT_EQ(canvas.at(9, 0), 2) << "inside the huge triangle";
  EXPECT_EQ(canvas.at(0, 9), 0) << "outside the huge triangle";
}

}  // namespace
}  // namespace pc::raster::testing
