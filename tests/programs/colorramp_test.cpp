// The colour ramp recorded headless under the instant profile: text n
// ("Color = Max" at (n, n) in colour number n) is drawn at (n - 1) * 200 ms,
// so a shot 100 ms later shows texts 1..n; the wait for Enter begins at 96 s.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

namespace fs = std::filesystem;

constexpr long long kTextMs = 200;
constexpr int kTexts = 480;
// A text of 11 characters in the 8 x 8 font.
constexpr int kTextWidth = 88, kTextHeight = 8;

// The moment after text n is drawn and before text n + 1.
long long AfterText(int n) {
  return (n - 1) * kTextMs + kTextMs / 2;
}

// The texts whose arrival is looked at, each with the one before it.
constexpr int kTextsLookedAt[] = {2, 15, 16, 17, 31, 32, 479, 480};

const Recording& Ramp() {
  static const Recording r = [] {
    std::vector<long long> shots;
    for (int n : kTextsLookedAt) {
      shots.push_back(AfterText(n - 1));
      shots.push_back(AfterText(n));
    }
    std::sort(shots.begin(), shots.end());
    shots.erase(std::unique(shots.begin(), shots.end()), shots.end());
    std::vector<std::string> args = {"--profile", "instant"};
    for (const auto& a : ShotArgs(shots)) args.push_back(a);
    return Record("colorramp", args);
  }();
  return r;
}

TEST(ColorrampRun, WaitsForEnterAfterTheRampThenReturnsToTextMode) {
  const Recording& r = Ramp();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find_first_not_of('\n'), std::string::npos)
      << "expected no text but Enter's line end, got: " << r.out;

  const auto graphics = GraphicsModes(r.trace);
  ASSERT_EQ(graphics.size(), 1u);
  EXPECT_EQ(graphics[0].w, 640);
  EXPECT_EQ(graphics[0].h, 480);

  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_EQ(waits.size(), 1u) << "expected one wait, for Enter";
  EXPECT_EQ(waits[0].t_us, kTexts * kTextMs * 1000) << "expected the wait after 480 x 200 ms";
  const auto keys = r.trace.Of<ev::Key>();
  ASSERT_EQ(keys.size(), 1u);
  const auto modes = r.trace.Of<ev::Mode>();
  EXPECT_TRUE(modes.back().text) << "expected text mode last, got " << modes.back().line;
  EXPECT_GE(modes.back().t_us, keys[0].t_us) << "expected graphics kept until Enter";
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].code, 0);
}

TEST(ColorrampRamp, EachTextDrawsAtItsPlaceInItsColourNumberModuloSixteen) {
  for (int n : kTextsLookedAt) {
    if (n == kTexts) continue;
    const Rgb want = kColours[n % 16];
    const std::string where = "text " + std::to_string(n) + " in " + Show(want);
    const Png before = ReadShot(Ramp(), AfterText(n - 1));
    const Png after = ReadShot(Ramp(), AfterText(n));
    int changed = 0, astray = 0, miscoloured = 0;
    for (int y = 0; y < after.height; ++y) {
      for (int x = 0; x < after.width; ++x) {
        if (before.at(x, y) == after.at(x, y)) continue;
        ++changed;
        if (x < n || x >= n + kTextWidth || y < n || y >= n + kTextHeight) ++astray;
        if (after.at(x, y) != want) ++miscoloured;
      }
    }
    EXPECT_GT(changed, 0) << where << ": expected it to change some pixels";
    EXPECT_EQ(astray, 0) << where << ": pixels changed outside its box at (" << n << ", " << n
                         << ")";
    EXPECT_EQ(miscoloured, 0) << where << ": pixels changed to another colour";
  }
}

TEST(ColorrampRamp, LastTextAtTheBottomRowLeavesNoMark) {
  const Png wait = ReadPng(Ramp().dir + "/wait-1.png");
  EXPECT_EQ(Differences(ReadShot(Ramp(), AfterText(kTexts - 1)), wait, 0, 0, 639, 479), 0);
}

TEST(ColorrampRamp, TextsPileUpIntoADiagonalBandDownToTheBottomEdge) {
  const Png png = ReadPng(Ramp().dir + "/wait-1.png");
  // The first text sits at (0, 0) and text n at (n, n): a pixel lies in the
  // band if some text's box holds it.
  int outside = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      if (png.at(x, y) == kBlack) continue;
      const int first = std::max({0, x - kTextWidth + 1, y - kTextHeight + 1});
      const int last = std::min({x, y, kTexts - 1});
      if (first > last) ++outside;
    }
  }
  EXPECT_EQ(outside, 0) << "expected every lit pixel inside the diagonal band";

  // Row 479 is reached by texts 472..479 alone, at x 472..566.
  const int bottom_lit = png.width - CountColour(png, kBlack, 0, 479, 639, 479);
  EXPECT_GT(bottom_lit, 0) << "expected the band to reach the bottom row";
  EXPECT_EQ(CountColour(png, kBlack, 0, 479, 471, 479), 472) << "expected nothing left of x 472";
}

TEST(ColorrampRamp, FirstTextStaysBlueWhereNoLaterTextReaches) {
  // Later texts start at row 1 and column 1: row 0 and column 0 hold only
  // "Color = 1, ".
  const Png png = ReadPng(Ramp().dir + "/wait-1.png");
  const int row_blue = CountColour(png, kBlue, 0, 0, kTextWidth - 1, 0);
  const int row_black = CountColour(png, kBlack, 0, 0, kTextWidth - 1, 0);
  EXPECT_GT(row_blue, 0) << "expected blue glyph pixels in row 0";
  EXPECT_EQ(row_blue + row_black, kTextWidth) << "expected only blue and black in row 0";
  const int column_blue = CountColour(png, kBlue, 0, 0, 0, kTextHeight - 1);
  const int column_black = CountColour(png, kBlack, 0, 0, 0, kTextHeight - 1);
  EXPECT_GT(column_blue, 0) << "expected blue glyph pixels in column 0";
  EXPECT_EQ(column_blue + column_black, kTextHeight) << "expected only blue and black in column 0";
}

// Beside the failures of startup_failure_test.cpp: only colorramp looks for its driver in a
// folder named " " first, so an invalid one there fails it beside a real one.
TEST(ColorrampFailure, AnInvalidDriverInTheBlankNamedFolderEndsItAtOnceWritingNothing) {
  const std::string dir = MakeTempDir("colorramp-drivers");
  fs::copy_file(CARTOONS_BIN_DIR "/vga16.drv", dir + "/vga16.drv");
  fs::create_directory(dir + "/ ");
  std::ofstream(dir + "/ /vga16.drv") << "this is not a driver file\n";
  const Recording r = Record("colorramp", {"--profile", "instant"}, {{"CARTOONS_DRIVER_DIR", dir}});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(GraphicsModes(r.trace).empty()) << "expected no graphics mode";
  EXPECT_TRUE(r.trace.Of<ev::Console>().empty()) << "expected nothing written";
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "expected no wait";
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].t_us, 0) << "expected the end at once";
}

}  // namespace
