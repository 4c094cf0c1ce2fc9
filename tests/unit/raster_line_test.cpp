// Lines: end points, pattern phase along the line, thickness and clipping.
#include <gtest/gtest.h>

#include <cstdlib>

#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

struct EndPointCase {
  const char* name;
  Point a;
  Point b;
};

TEST(RasterLine, DrawsBothEndPointsAndOnePixelPerMajorStep) {
  const EndPointCase cases[] = {
      {"horizontal", {2, 5}, {17, 5}},     {"horizontal reversed", {17, 5}, {2, 5}},
      {"vertical", {4, 1}, {4, 14}},       {"vertical reversed", {4, 14}, {4, 1}},
      {"diagonal", {0, 0}, {15, 15}},      {"shallow", {1, 2}, {18, 7}},
      {"steep reversed", {9, 15}, {3, 0}}, {"single point", {6, 6}, {6, 6}},
  };
  for (const auto& c : cases) {
    Canvas canvas(20, 16);
    Surface s = canvas.surface();
    const Touch t = DrawLine(s, c.a, c.b, 7, kSolid);
    // One pixel for each step along the longer axis, plus the starting pixel: (1, 2) to (18, 7)
    // moves 17 across and 5 down and gives 18. A single point gives 1.
    const int steps = std::max(std::abs(c.b.x - c.a.x), std::abs(c.b.y - c.a.y)) + 1;
    EXPECT_EQ(canvas.at(c.a.x, c.a.y), 7) << c.name << ": first end point not drawn";
    EXPECT_EQ(canvas.at(c.b.x, c.b.y), 7) << c.name << ": last end point not drawn";
    EXPECT_EQ(canvas.Count(7), steps) << c.name << ": expected " << steps << " pixels";
    // The count of writes equals the count of coloured pixels, so no pixel is written twice.
    EXPECT_EQ(t.written, static_cast<std::uint64_t>(steps)) << c.name;
  }
}

TEST(RasterLine, ShallowLineIsConnectedAndCountsRowsAsRuns) {
  Canvas canvas(20, 8);
  Surface s = canvas.surface();
  const Touch t = DrawLine(s, {0, 0}, {19, 3}, 2, kSolid);
  for (int x = 0; x < 20; ++x) {
    int in_column = 0;
    // The line is wider than it is high, so it moves one column per step and has exactly one pixel
    // in each; two or none would mean a doubled or skipped step.
    for (int y = 0; y < 8; ++y) in_column += canvas.at(x, y) == 2;
    EXPECT_EQ(in_column, 1) << "column " << x;
  }
  // Rows 0 to 3 each hold one unbroken stretch of the line.
  EXPECT_EQ(t.runs, 4u) << "one run per row the line passes";
}

// 0xFF00: eight pixels on, eight off, counted from the first end point.
TEST(RasterLine, UserPatternStartsAtFirstEndPointOfEachLine) {
  Canvas canvas(40, 40);
  Surface s = canvas.surface();
  const LineStyle dashes{0xFF00, 1};
  // The three lines do not touch each other, so no dash overwrites another line's gap.
  DrawLine(s, {3, 2}, {3, 37}, 9, dashes);    // downwards
  DrawLine(s, {2, 39}, {37, 39}, 9, dashes);  // rightwards
  DrawLine(s, {36, 37}, {36, 2}, 9, dashes);  // upwards
  // The 36 pixels take in two full periods of 16 and the start of a third, so the pattern has to
  // repeat: steps 16 and 32 are on again. The upward line counts from its own first point at the
  // bottom, hence 37 - i.
  for (int i = 0; i <= 35; ++i) {
    const std::uint8_t expected = (i % 16) < 8 ? 9 : 0;
    EXPECT_EQ(canvas.at(3, 2 + i), expected) << "down, step " << i;
    EXPECT_EQ(canvas.at(2 + i, 39), expected) << "right, step " << i;
    EXPECT_EQ(canvas.at(36, 37 - i), expected) << "up, step " << i;
  }
}

TEST(RasterLine, PatternStaysAnchoredWhenFirstEndPointIsOffSurface) {
  Canvas canvas(24, 4);
  Surface s = canvas.surface();
  DrawLine(s, {-5, 1}, {23, 1}, 4, {0xFF00, 1});
  // Step i lies at x = i - 5: steps 5..7 are on, 8..15 off, 16..23 on.
  for (int x = 0; x < 24; ++x) {
    // Pixels cut off on the left still use up pattern bits: x 0 is step 5, x 3 is step 8 and the
    // first gap, x 11 is step 16 and on again.
    const int step = x + 5;
    EXPECT_EQ(canvas.at(x, 1), (step % 16) < 8 ? 4 : 0) << "x " << x;
  }
}

TEST(RasterLine, ThickLinesAreThreeWideAcrossTheMajorAxis) {
  Canvas canvas(20, 20);
  Surface s = canvas.surface();
  DrawLine(s, {2, 5}, {12, 5}, 1, kThick);
  DrawLine(s, {16, 8}, {16, 18}, 2, kThick);
  for (int x = 2; x <= 12; ++x) {
    for (int y = 4; y <= 6; ++y) EXPECT_EQ(canvas.at(x, y), 1) << x << "," << y;
  }
  for (int y = 8; y <= 18; ++y) {
    for (int x = 15; x <= 17; ++x) EXPECT_EQ(canvas.at(x, y), 2) << x << "," << y;
  }
  // 11 steps of 3 pixels. Thickness adds only to the sides, so the line does not grow beyond its
  // end points.
  EXPECT_EQ(canvas.Count(1), 33);
  EXPECT_EQ(canvas.Count(2), 33);
}

TEST(RasterLine, ThickShallowLineIsOffsetVertically) {
  Canvas canvas(20, 10);
  Surface s = canvas.surface();
  DrawLine(s, {0, 4}, {19, 6}, 3, kThick);
  for (int x = 0; x < 20; ++x) {
    int in_column = 0;
    for (int y = 0; y < 10; ++y) in_column += canvas.at(x, y) == 3;
    // The extra pixels lie above and below the thin line, not at right angles to its slope, so
    // each column holds exactly three. The line stays within rows 3 to 7, so clipping cannot take
    // any away.
    EXPECT_EQ(in_column, 3) << "column " << x;
  }
}

TEST(RasterLine, ClipsLinesFarOutsideWithoutWritingOutside) {
  struct Case {
    const char* name;
    Point a;
    Point b;
    int expected;  // pixels left on the 16 x 12 surface
    // Cases that leave out the style get a thin solid line; only the last one sets its own.
    LineStyle style = kSolid;
  };
  // The expected numbers follow from the 16 x 12 page: a full row is 16, a full column 12, and the
  // diagonal leaves through the bottom after 12. The lines that miss end at x -1 or begin at y 12,
  // one pixel off the page. The thick line covers rows -1, 0 and 1, of which two are visible: 2 *
  // 16 = 32.
  const Case cases[] = {
      {"row across from far away", {-32768, 3}, {32767, 3}, 16},
      {"column across from far away", {7, 32767}, {7, -32768}, 12},
      {"diagonal through the corner", {-1000, -1000}, {1000, 1000}, 12},
      {"wholly left", {-500, -20}, {-1, 40}, 0},
      {"wholly below", {-30000, 12}, {30000, 30000}, 0},
      {"thick along the top edge", {-10, 0}, {30, 0}, 32, kThick},
  };
  for (const auto& c : cases) {
    Canvas canvas(16, 12);
    Surface s = canvas.surface();
    DrawLine(s, c.a, c.b, 5, c.style);
    EXPECT_TRUE(canvas.GuardsIntact()) << c.name;
    EXPECT_EQ(canvas.Count(5), c.expected) << c.name;
  }
}

TEST(RasterLine, ClippedDiagonalKeepsItsTrack) {
  Canvas canvas(16, 12);
  Surface s = canvas.surface();
  DrawLine(s, {-1000, -1000}, {1000, 1000}, 5, kSolid);
  // The line takes 1000 steps before it reaches the page. Counting pixels would not notice a track
  // shifted by one while clipping, so the positions themselves are checked.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(canvas.at(i, i), 5) << "diagonal pixel " << i;
}

}  // namespace
}  // namespace pc::raster::testing
