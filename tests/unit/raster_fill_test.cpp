// Bars, clears and the built-in fill patterns and line styles.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "raster/raster.h"
#include "raster_canvas.h"

namespace pc::raster::testing {
namespace {

// Bit 7 is the leftmost pixel, and the masks repeat the 8 x 8 tile over the page: x 9 is tile
// column 1, read with a shift of 6.
bool Bit(const std::array<std::uint8_t, 8>& rows, int x, int y) {
  return (rows[y & 7] >> (7 - (x & 7))) & 1;
}

TEST(RasterFillRect, CornersInAnyOrderGiveTheSameBarWithBothCorners) {
  const std::vector<std::string> expected = {
      "........",
      "..333...",
      "..333...",
      "........",
  };
  // The same two opposite corners in both orders, then the other diagonal, so x and y have to be
  // sorted independently.
  const std::pair<Point, Point> orders[] = {
      {{2, 1}, {4, 2}}, {{4, 2}, {2, 1}}, {{4, 1}, {2, 2}}, {{2, 2}, {4, 1}}};
  for (const auto& [a, b] : orders) {
    Canvas canvas(8, 4);
    Surface s = canvas.surface();
    const Touch t = FillRect(s, a, b, SolidFillOf(3));
    EXPECT_EQ(canvas.Picture(), expected)
        << "corners (" << a.x << "," << a.y << ") (" << b.x << "," << b.y << ")";
    // Both corners are included: 3 columns by 2 rows are 6 pixels, one run for each row.
    EXPECT_EQ(t.written, 6u);
    EXPECT_EQ(t.runs, 2u);
  }
}

TEST(RasterFillRect, ClipsAtTheEdges) {
  Canvas canvas(10, 6);
  Surface s = canvas.surface();
  // The lowest 16-bit coordinates to the highest. What remains on the page is rows 0 to 2, ten
  // pixels each.
  Touch t = FillRect(s, {-32768, -32768}, {32767, 2}, SolidFillOf(6));
  EXPECT_TRUE(canvas.GuardsIntact());
  EXPECT_EQ(canvas.Count(6), 30);
  EXPECT_EQ(t.written, 30u);
  // This bar starts right of the surface, so nothing is left after clipping and the count must be
  // zero.
  t = FillRect(s, {20, 0}, {30, 5}, SolidFillOf(7));
  EXPECT_EQ(t.written, 0u);
  EXPECT_EQ(canvas.Count(7), 0);
}

TEST(RasterFillRect, PatternIsLaidOnThePageAndZeroBitsAreColourZero) {
  Canvas canvas(24, 16, 9);
  Surface s = canvas.surface();
  const Fill fill{FillPatternBits(4), 12};  // SlashFill
  FillRect(s, {3, 5}, {20, 14}, fill);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool inside = x >= 3 && x <= 20 && y >= 5 && y <= 14;
      // The page starts as 9, so a zero bit that left the page showing would be told apart from
      // one painted 0. Bit gets page coordinates, and the bar's corner (3, 5) is off the 8-pixel
      // grid, so a pattern started at the corner would not match.
      const std::uint8_t expected = !inside ? 9 : Bit(fill.rows, x, y) ? 12 : 0;
      ASSERT_EQ(canvas.at(x, y), expected) << "at " << x << "," << y;
    }
  }
}

TEST(RasterFillRect, ClearSurfaceWritesEveryPixelInRows) {
  Canvas canvas(7, 5, 3);
  Surface s = canvas.surface();
  const Touch t = ClearSurface(s, 0);
  EXPECT_EQ(canvas.Count(0), 35);
  EXPECT_EQ(t.written, 35u);
  // One run per row, even though the whole surface is written without a gap.
  EXPECT_EQ(t.runs, 5u);
  EXPECT_TRUE(canvas.GuardsIntact());
}

TEST(RasterPatterns, EmptyAndSolidAndAllDistinct) {
  std::set<std::array<std::uint8_t, 8>> seen;
  // The set drops duplicates, so twelve entries remain only if no two patterns are equal.
  for (int p = 0; p < 12; ++p) seen.insert(FillPatternBits(p));
  EXPECT_EQ(seen.size(), 12u);
  for (int y = 0; y < 8; ++y) {
    EXPECT_EQ(FillPatternBits(0)[y], 0x00) << "EmptyFill row " << y;
    EXPECT_EQ(FillPatternBits(1)[y], 0xFF) << "SolidFill row " << y;
  }
}

// Slashes rise to the right on screen (y grows down): each set pixel of a
// "/" pattern continues one up and one right; a back slash one down and right.
TEST(RasterPatterns, SlashesRunTheirWay) {
  struct Case {
    const char* name;
    int pattern;
    int dy;  // row step for one column right
  };
  for (const Case c : {Case{"LtSlashFill", 3, -1}, Case{"SlashFill", 4, -1},
                       Case{"BkSlashFill", 5, 1}, Case{"LtBkSlashFill", 6, 1}}) {
    const auto& rows = FillPatternBits(c.pattern);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (Bit(rows, x, y)) {
          // Steps off the tile wrap round: column 8 is column 0 again, and the added 8 keeps the
          // row from going negative, so row 0 with dy -1 looks at row 7.
          EXPECT_TRUE(Bit(rows, x + 1, y + c.dy + 8)) << c.name << " breaks at " << x << "," << y;
        }
      }
    }
  }
}

TEST(RasterPatterns, DotFillsAreSparseAndCloseIsDenserThanWide) {
  // Counts the set pixels of one 8 x 8 tile, 0 to 64.
  auto coverage = [](int pattern) {
    int n = 0;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) n += Bit(FillPatternBits(pattern), x, y);
    }
    return n;
  };
  EXPECT_GT(coverage(10), 0);
  EXPECT_LT(coverage(10), coverage(11));
  // At most half of the tile's 64 pixels may be set.
  EXPECT_LE(coverage(11), 32);
}

TEST(RasterPatterns, LineStylesAndOutOfRangeNumbers) {
  EXPECT_EQ(LineStylePattern(0), 0xFFFF);
  std::set<std::uint16_t> styles;
  for (int i = 0; i < 4; ++i) styles.insert(LineStylePattern(i));
  EXPECT_EQ(styles.size(), 4u);
  // Patterns are numbered 0 to 11 and line styles 0 to 3. The first number past each range must
  // throw rather than read beyond a table.
  EXPECT_THROW(FillPatternBits(12), std::out_of_range);
  EXPECT_THROW(FillPatternBits(-1), std::out_of_range);
  EXPECT_THROW(LineStylePattern(4), std::out_of_range);
}

}  // namespace
}  // namespace pc::raster::testing
