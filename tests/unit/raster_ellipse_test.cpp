// Ellipses, arcs and sectors: closed symmetric outlines, angle ranges, arc
// ends, degenerate radii, thickness and clipping.
#include <gtest/gtest.h>

#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

// The middle of the 31 x 25 page most tests here use, with 15 columns to either side and 12 rows
// above and below. Offsets of up to 15 and 12 from it therefore stay on the page.
constexpr Point kCentre{15, 12};

TEST(RasterEllipse, CircleIsSymmetricAndReachesItsRadius) {
  Canvas canvas(31, 25);
  Surface s = canvas.surface();
  DrawEllipseArc(s, kCentre, 0, 360, 10, 10, 15, kSolid);
  for (int dy = -12; dy <= 12; ++dy) {
    for (int dx = -15; dx <= 15; ++dx) {
      const auto at = [&](int x, int y) { return canvas.at(kCentre.x + x, kCentre.y + y); };
      ASSERT_EQ(at(dx, dy), at(-dx, dy)) << "left-right mirror at " << dx << "," << dy;
      ASSERT_EQ(at(dx, dy), at(dx, -dy)) << "up-down mirror at " << dx << "," << dy;
      // Swapping dx and dy is only possible close to the centre: dx = 15 would become a row offset
      // of 15, past the 12 rows there are.
      if (std::abs(dx) <= 10 && std::abs(dy) <= 10) {
        ASSERT_EQ(at(dx, dy), at(dy, dx)) << "diagonal mirror at " << dx << "," << dy;
      }
      // One pixel of slack for rounding. The radius is 10, but only pixels farther out than 11,
      // with a squared distance above 121, must be blank.
      if (dx * dx + dy * dy > 11 * 11) {
        ASSERT_EQ(at(dx, dy), 0) << "beyond radius";
      }
    }
  }
  for (const Point p : {Point{25, 12}, Point{5, 12}, Point{15, 2}, Point{15, 22}}) {
    EXPECT_EQ(canvas.at(p.x, p.y), 15) << "axis point " << p.x << "," << p.y;
  }
}

// A closed outline keeps a flood fill from the centre inside it.
TEST(RasterEllipse, OutlinesAreClosed) {
  // The largest radii, 14 and 11, still leave one free row or column at the page edges, so a
  // leaking fill can walk around the outline to the corner that is checked.
  const std::pair<int, int> radii[] = {{10, 10}, {14, 4}, {3, 11}, {1, 1}, {14, 11}};
  for (const auto& [rx, ry] : radii) {
    Canvas canvas(31, 25);
    Surface s = canvas.surface();
    DrawEllipseArc(s, kCentre, 0, 360, rx, ry, 15, kSolid);
    // The outline colour 15 is the fill's border. The fill spreads in four directions only, so
    // outline pixels that touch just at their corners still hold it back.
    FloodFill(s, kCentre, 15, SolidFillOf(2));
    EXPECT_EQ(canvas.at(0, 0), 0) << "fill leaked out of " << rx << " x " << ry;
    EXPECT_EQ(canvas.at(kCentre.x, kCentre.y), 2) << rx << " x " << ry;
  }
}

TEST(RasterEllipse, ArcsKeepTheirAngleRange) {
  struct Case {
    const char* name;
    int start;
    int end;
    // Says whether an offset may carry the arc colour at all. It catches pixels outside the range,
    // while the points in must catch an arc that is too short.
    bool (*allowed)(int dx, int dy);  // dy downwards
    Point must[3];                    // relative to the centre
  };
  // Angles run counter-clockwise from the right, but y grows downwards, so 90 degrees is at
  // negative dy. A start above the end runs on through 360: 180 to 0 passes 270 at the bottom. In
  // the last case 450 and 540 are 90 and 180 after a full turn, and {-7, -4} is the rounded point
  // at 135 degrees (7.07 and 4.24).
  const Case cases[] = {
      {"180 to 0 is the lower half",
       180,
       0,
       [](int, int dy) { return dy >= 0; },
       {{-10, 0}, {10, 0}, {0, 6}}},
      {"0 to 180 is the upper half",
       0,
       180,
       [](int, int dy) { return dy <= 0; },
       {{-10, 0}, {10, 0}, {0, -6}}},
      {"270 to 90 is the right half",
       270,
       90,
       [](int dx, int) { return dx >= 0; },
       {{0, -6}, {0, 6}, {10, 0}}},
      {"450 to 540 wraps to the upper left",
       450,
       540,
       [](int dx, int dy) { return dx <= 0 && dy <= 0; },
       {{0, -6}, {-10, 0}, {-7, -4}}},
  };
  for (const auto& c : cases) {
    Canvas canvas(31, 25);
    Surface s = canvas.surface();
    DrawEllipseArc(s, kCentre, c.start, c.end, 10, 6, 14, kSolid);
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 31; ++x) {
        if (canvas.at(x, y) == 14) {
          EXPECT_TRUE(c.allowed(x - kCentre.x, y - kCentre.y))
              << c.name << ": stray pixel at " << x << "," << y;
        }
      }
    }
    for (const Point p : c.must) {
      EXPECT_EQ(canvas.at(kCentre.x + p.x, kCentre.y + p.y), 14)
          << c.name << ": missing " << p.x << "," << p.y;
    }
  }
}

TEST(RasterEllipse, ArcEndsAreTheRoundedPointsAtTheAngles) {
  struct Case {
    int start, end;
    Point first, last;
  };
  // A point is the centre plus rx times the cosine, and minus ry times the sine because y grows
  // downwards. At 45 degrees that is 100 + 7 = 107 and 50 - 14 = 36. The last case gives the same
  // point for 405 degrees.
  const Case cases[] = {
      {0, 90, {110, 50}, {100, 30}},
      {180, 270, {90, 50}, {100, 70}},
      {45, 0, {107, 36}, {110, 50}},  // 10 cos 45 = 7.07, 20 sin 45 = 14.14
      {360, 405, {110, 50}, {107, 36}},
  };
  for (const auto& c : cases) {
    const ArcEnds ends = EllipseArcEnds({100, 50}, c.start, c.end, 10, 20);
    EXPECT_EQ(ends.start, c.first) << c.start << ": got " << ends.start.x << "," << ends.start.y;
    EXPECT_EQ(ends.end, c.last) << c.end << ": got " << ends.end.x << "," << ends.end.y;
  }
}

// Lines drawn to an arc's end points must meet it, also where the rounded
// point lies just past the angle.
TEST(RasterEllipse, ArcsIncludeTheirRoundedEndPoints) {
  struct Case {
    int start, end, rx, ry;
  };
  // The first case shows the problem. At 35 degrees with radius 30 the exact offset is 24.57,
  // 17.21, which rounds to 25, 17. That pixel sits at about 34.2 degrees, just before the start,
  // so a plain angle test on pixels would drop it.
  const Case cases[] = {
      {35, 205, 30, 30}, {205, 255, 40, 50}, {185, 355, 15, 15}, {10, 350, 33, 21}};
  for (const auto& c : cases) {
    Canvas canvas(101, 121);
    Surface s = canvas.surface();
    const Point centre{50, 60};
    DrawEllipseArc(s, centre, c.start, c.end, c.rx, c.ry, 8, kSolid);
    // Asks for the ends with the same centre, angles and radii as the drawing, since callers join
    // lines to an arc at exactly these points.
    const ArcEnds ends = EllipseArcEnds(centre, c.start, c.end, c.rx, c.ry);
    for (const Point p : {ends.start, ends.end}) {
      EXPECT_EQ(canvas.at(p.x, p.y), 8) << c.start << ".." << c.end << " " << c.rx << " x " << c.ry
                                        << ": end point " << p.x << "," << p.y << " not drawn";
    }
  }
}

TEST(RasterEllipse, ZeroRadiiDegenerateToLinesAndAPoint) {
  struct Case {
    int rx, ry;
    std::vector<std::string> expected;
  };
  // A zero radius folds the outline onto the other axis: 0 x 2 leaves a column of 2 * 2 + 1 = 5
  // pixels through the centre, 2 x 0 a row of five. With both zero one pixel remains.
  const Case cases[] = {
      {0, 2, {".....", "..7..", "..7..", "..7..", "..7..", "..7..", "....."}},
      {2, 0, {".....", ".....", ".....", "77777", ".....", ".....", "....."}},
      {0, 0, {".....", ".....", ".....", "..7..", ".....", ".....", "....."}},
  };
  for (const auto& c : cases) {
    Canvas canvas(5, 7);
    Surface s = canvas.surface();
    DrawEllipseArc(s, {2, 3}, 0, 360, c.rx, c.ry, 7, kSolid);
    EXPECT_EQ(canvas.Picture(), c.expected) << c.rx << " x " << c.ry;
  }
}

TEST(RasterEllipse, ThickOutlineCoversThreeRadii) {
  Canvas canvas(31, 25);
  Surface s = canvas.surface();
  DrawEllipseArc(s, kCentre, 0, 360, 8, 8, 9, kThick);
  // Thickness 3 at radius 8 covers one radius on either side, so 7, 8 and 9 are painted and the
  // pixels at 6 and 10 just beyond must stay blank.
  for (int d = 7; d <= 9; ++d) {
    EXPECT_EQ(canvas.at(kCentre.x + d, kCentre.y), 9) << "right at radius " << d;
    EXPECT_EQ(canvas.at(kCentre.x, kCentre.y - d), 9) << "top at radius " << d;
  }
  EXPECT_EQ(canvas.at(kCentre.x + 6, kCentre.y), 0);
  EXPECT_EQ(canvas.at(kCentre.x + 10, kCentre.y), 0);
}

// A thick ring is solid: filling inside and outside it leaves no pixel of
// the page untouched.
TEST(RasterEllipse, ThickOutlineHasNoHoles) {
  const std::pair<int, int> radii[] = {{10, 10}, {15, 15}, {19, 19}, {23, 16}, {9, 6}, {2, 2}};
  for (const auto& [rx, ry] : radii) {
    Canvas canvas(61, 51);
    Surface s = canvas.surface();
    const Point centre{30, 25};
    DrawEllipseArc(s, centre, 0, 360, rx, ry, 9, kThick);
    // The ring colour 9 is the border for both fills, which start at the centre and at the page
    // corner. A pixel still 0 afterwards was enclosed by ring pixels and reached from neither
    // side, so it is a hole in the ring.
    FloodFill(s, centre, 9, SolidFillOf(2));
    FloodFill(s, {0, 0}, 9, SolidFillOf(3));
    for (int y = 0; y < canvas.height(); ++y) {
      for (int x = 0; x < canvas.width(); ++x) {
        ASSERT_NE(canvas.at(x, y), 0) << rx << " x " << ry << ": hole at " << x << "," << y;
      }
    }
  }
}

TEST(RasterEllipse, HugeAndFarAwayEllipsesAreClipped) {
  Canvas canvas(16, 12);
  Surface s = canvas.surface();
  const LineStyle styles[] = {kSolid, kThick};
  // The centres and radii go to the limits of 16 bits and beyond the page, where sums such as
  // -30000 + 65535 = 35535 no longer fit a signed 16-bit number. Only the guard bands are checked
  // here, not what ends up on the page.
  for (const LineStyle& style : styles) {
    DrawEllipseArc(s, {-30000, 5}, 0, 360, 65535, 65535, 3, style);
    DrawEllipseArc(s, {8, 6}, 90, 180, 40000, 3, 3, style);
    FillEllipse(s, {32767, -32768}, 32767, 32767, SolidFillOf(4), 5, style);
    FillSector(s, {8, 6}, 10, 350, 65535, 65535, SolidFillOf(4), 5, style);
  }
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(RasterFillEllipse, FillsInsideAndOutlinesTheRim) {
  Canvas canvas(31, 25);
  Surface s = canvas.surface();
  FillEllipse(s, kCentre, 12, 7, SolidFillOf(2), 15, kSolid);
  // The outline is drawn alone on a second canvas, which tells where FillEllipse has to put its
  // rim.
  Canvas rim(31, 25);
  Surface r = rim.surface();
  DrawEllipseArc(r, kCentre, 0, 360, 12, 7, 15, kSolid);
  for (int y = 0; y < 25; ++y) {
    // Starting values past both page edges. On a row the rim never touches, left stays 31 and
    // right stays -1, so a filled pixel there fails the test.
    int left = 31;
    int right = -1;
    for (int x = 0; x < 31; ++x) {
      const bool on_rim = rim.at(x, y) == 15;
      EXPECT_EQ(canvas.at(x, y) == 15, on_rim) << "rim differs at " << x << "," << y;
      if (on_rim) left = std::min(left, x), right = std::max(right, x);
    }
    for (int x = 0; x < 31; ++x) {
      if (canvas.at(x, y) == 2) {
        EXPECT_TRUE(x > left && x < right) << "fill outside the rim at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(canvas.at(kCentre.x, kCentre.y), 2);
  // One pixel inside the rim at radius 12, so the fill must reach right up to the outline.
  EXPECT_EQ(canvas.at(kCentre.x + 11, kCentre.y), 2);
}

TEST(RasterFillSector, FillsOnlyItsAngleRangeAndDrawsBothRadii) {
  Canvas canvas(31, 25);
  Surface s = canvas.surface();
  FillSector(s, kCentre, 0, 90, 12, 10, SolidFillOf(4), 15, kSolid);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 31; ++x) {
      if (canvas.at(x, y) != 0) {
        // From 0 to 90 degrees is the upper right quarter, including the centre's own row and
        // column where the two radii lie.
        EXPECT_TRUE(x >= kCentre.x && y <= kCentre.y)
            << "outside the quadrant at " << x << "," << y;
      }
    }
  }
  // Both loops start at 0 because the two radii share the centre pixel, and they run to the full
  // radius on their own axis: 12 across, 10 up.
  for (int d = 0; d <= 12; ++d) EXPECT_EQ(canvas.at(kCentre.x + d, kCentre.y), 15) << "radius 0";
  for (int d = 0; d <= 10; ++d) EXPECT_EQ(canvas.at(kCentre.x, kCentre.y - d), 15) << "radius 90";
  EXPECT_EQ(canvas.at(kCentre.x + 5, kCentre.y - 4), 4) << "inside the quadrant";
}

TEST(RasterFillSector, RangesPastHalfATurnLeaveTheirGap) {
  Canvas canvas(31, 25);
  Surface s = canvas.surface();
  // The range covers 300 degrees and leaves a gap of 60 around 0. The points at 90, 180 and 270
  // degrees must be filled, which fails if the smaller side of the two radii is taken instead.
  FillSector(s, kCentre, 30, 330, 12, 10, SolidFillOf(4), 15, kSolid);
  EXPECT_EQ(canvas.at(kCentre.x + 8, kCentre.y), 0) << "the gap around 0 degrees";
  EXPECT_EQ(canvas.at(kCentre.x - 8, kCentre.y), 4);
  EXPECT_EQ(canvas.at(kCentre.x, kCentre.y - 8), 4);
  EXPECT_EQ(canvas.at(kCentre.x, kCentre.y + 8), 4);
}

TEST(RasterFillSector, FullTurnMatchesFillEllipse) {
  Canvas sector(31, 25);
  Canvas ellipse(31, 25);
  Surface a = sector.surface();
  Surface b = ellipse.surface();
  // A patterned fill makes the comparison stricter than a solid one: the two shapes must also
  // agree on where the pattern starts.
  FillSector(a, kCentre, 0, 360, 12, 9, {FillPatternBits(8), 6}, 15, kSolid);
  FillEllipse(b, kCentre, 12, 9, {FillPatternBits(8), 6}, 15, kSolid);
  // The sector adds its two radii, both on the 0-degree line.
  for (int d = 0; d <= 12; ++d) ellipse.set(kCentre.x + d, kCentre.y, 15);
  EXPECT_EQ(sector.Picture(), ellipse.Picture());
}

}  // namespace
}  // namespace pc::raster::testing
