// The river cartoon, recorded once headless with the instant profile, so that
// every moment follows from the script's pauses: the titles take 220 s, the
// graphics part starts there (a 60 s look, the first pass from 280 s to 964 s,
// a 10 s pause, the second pass from 974 s to 998.3 s), and the closing text
// waits for Enter from 1108.3 s on.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"
#include "text_cells.h"

namespace {

// Shot times in milliseconds.
constexpr std::array<long long, 5> kGrowShots = {2500, 7500, 12500, 17500, 22500};
constexpr long long kCreditShot = 30000;
constexpr long long kPresentsShot = 80000;  // first of four blink shots
constexpr long long kResetBlankShot = 140000;
constexpr long long kTitleShot = 170000;  // first of four blink shots
constexpr long long kLandscapeShot = 250000;
// In the first pass a frame lasts 3 s and moves the fish 3 columns, starting from -77 at 280 s.
// This shot falls halfway through frame 0; the shots below fall halfway through frames 92 and 192,
// so -77 + 92 * 3 = 199 and -77 + 192 * 3 = 499. Even frames are on page 0.
constexpr long long kFishEnteringShot = 281500;   // page 0, fishX = -77
constexpr long long kFishUnderTailShot = 557500;  // page 0, fishX = 199
constexpr long long kFishPassedShot = 857500;     // page 0, fishX = 499
// The second pass moves 30 columns left per two-frame cycle, from 685. Cycle 10 begins at 974 + 10
// s plus three earlier beeps of 50 ms, 984.15 s, and its page-0 frame is still on view here: 685 -
// 10 * 30 = 385.
constexpr long long kBackPassShot = 984400;       // page 0, fishX = 385, facing left
constexpr long long kRhymeShot = 1030000;
constexpr long long kClosingResetShot = 1090000;
constexpr long long kFinalBoxShot = 1108400;  // first of four blink shots

// Four shots 115 ms (8 frames at 70 Hz) apart span more than half a blink
// period of 32 frames: a blinking text is seen in some and hidden in others.
constexpr long long kBlinkStep = 115;
// Three steps cover 345 ms, about 24 frames: more than the 16 of half a blink period, yet less
// than the whole 32. Fewer shots or a shorter step could miss one of the two states.
constexpr int kBlinkShots = 4;

// Asks for 26 shots: five of the growing box, nine single ones and three groups of four for
// blinking text. A moment that a test reads through Shot must be listed here, or its picture is
// not saved.
std::vector<std::string> RecordArgs() {
  std::vector<std::string> args = {"--profile", "instant"};
  std::vector<long long> shots(kGrowShots.begin(), kGrowShots.end());
  for (long long t :
       {kCreditShot, kResetBlankShot, kLandscapeShot, kFishEnteringShot, kFishUnderTailShot,
        kFishPassedShot, kBackPassShot, kRhymeShot, kClosingResetShot}) {
    shots.push_back(t);
  }
  for (long long first : {kPresentsShot, kTitleShot, kFinalBoxShot}) {
    // The group from 80000 becomes 80000, 80115, 80230 and 80345. ShotsShowing computes the same
    // times, so both must use the same step.
    for (int i = 0; i < kBlinkShots; ++i) shots.push_back(first + i * kBlinkStep);
  }
  for (long long t : shots) {
    args.push_back("--shot");
    args.push_back(std::to_string(t) + "ms");
  }
  return args;
}

// The cartoon is recorded at the first call and the result is shared by the tests in this process,
// which therefore must leave its directory as it is.
const Recording& River() {
  static const Recording recording = Record("river", RecordArgs());
  return recording;
}

// The picture is read from disk at each call, so a test that looks at one several times keeps it
// in a variable.
Png Shot(long long ms) {
  return ReadPng(River().dir + "/shot-" + std::to_string(ms) + ".png");
}

// In how many of the four blink shots from `first` a text's cells hold the colour.
int ShotsShowing(long long first, int col, int row, int n, const Rgb& colour) {
  int seen = 0;
  for (int i = 0; i < kBlinkShots; ++i) {
    // One cell of the colour is enough for a shot to count. A total of kBlinkShots thus means
    // steady text, 0 means absent, and a number between means blinking.
    seen += CellsHolding(Shot(first + i * kBlinkStep), col, row, n, colour) > 0 ? 1 : 0;
  }
  return seen;
}

// The pixels of a cell's rows 0..12, above the cursor's underline, that are not blue.
int NonBlueInBox(const Png& png) {
  int count = 0;
  // Rows and columns count from 1 and are those of the box at its full size, 34 by 10 cells.
  for (int row = 6; row <= 15; ++row) {
    for (int col = 21; col <= 54; ++col) {
      for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 9; ++x) {
          // A cell is 9 by 16 pixels, so cell (21, 6) starts at pixel (20 * 9, 5 * 16) = (180,
          // 80).
          if (png.at((col - 1) * 9 + x, (row - 1) * 16 + y) != kBlue) ++count;
        }
      }
    }
  }
  return count;
}

TEST(RiverRun, EndsOnEnterWithExitCodeZero) {
  EXPECT_EQ(River().exit_code, 0) << River().out;
  const auto waits = River().trace.Of<ev::Wait>();
  // Fatal, since the next line reads the first element.
  ASSERT_EQ(waits.size(), 1u) << "expected one wait, for the final line input";
  EXPECT_EQ(waits[0].t_us, 1108300000LL);
}

TEST(RiverRun, WritesEveryTextInOrder) {
  const std::vector<std::string> texts = {
      "ПРЕДСТАВЛЯЕТ:",
      "Мультфильм ужасов",
      "ТУМАНОРЬ",
      " Рыбка плавает по дну -",
      " не поймаешь ни одну!!!",
      "( русская-народная мудрость)",
      "THE END",
      "Спасибо за вниание. Нажмите ENTER",
  };
  std::size_t from = 0;
  for (const auto& text : texts) {
    // Each search starts where the last match ended, so a text printed too early is not found and
    // the order is checked along with the presence.
    const std::size_t at = River().out.find(text, from);
    ASSERT_NE(at, std::string::npos)
        << "expected \"" << text << "\" after byte " << from << " of the output, got:\n"
        << River().out;
    from = at + text.size();
  }
}

TEST(RiverRun, GraphicsInVgaLoFrom220sTo998s) {
  const auto modes = River().trace.Of<ev::Mode>();
  const auto graphics = GraphicsModes(River().trace);
  ASSERT_EQ(graphics.size(), 1u) << "expected one graphics mode start";
  EXPECT_EQ(graphics[0].w, 640);
  EXPECT_EQ(graphics[0].h, 200);
  EXPECT_EQ(graphics[0].pages, 4);
  EXPECT_EQ(graphics[0].t_us, 220000000LL);
  ASSERT_FALSE(modes.empty());
  EXPECT_TRUE(modes.back().text) << "expected text mode last, got " << modes.back().line;
  // The second pass starts at 974 s and has 48 frames of half a second and six beeps of 50 ms: 974
  // + 24 + 0.3 = 998.3 s.
  EXPECT_EQ(modes.back().t_us, 998300000LL);
}

// Each shot falls in the middle of a 5 s step. The corners must be blue and the cells just beyond
// two opposite corners must not be, so a box that is too small, too large or drawn a step early
// fails.
TEST(RiverTitles, BoxGrowsInFiveSizesFiveSecondsApart) {
  struct Box {
    int left, top, right, bottom;
  };
  // Cell numbers from 1, both corners included. From one step to the next the left and top edges
  // move out by 1, the right edge by 6 and the bottom by 1.
  constexpr std::array<Box, 5> kBoxes = {
      {{25, 10, 30, 11}, {24, 9, 36, 12}, {23, 8, 42, 13}, {22, 7, 48, 14}, {21, 6, 54, 15}}};
  for (std::size_t k = 0; k < kBoxes.size(); ++k) {
    SCOPED_TRACE("box step " + std::to_string(k));
    const Png png = Shot(kGrowShots[k]);
    // 720 by 400 pixels are 80 columns of 9 and 25 rows of 16, the grid that cell positions depend
    // on.
    ASSERT_EQ(png.width, 720);
    ASSERT_EQ(png.height, 400);
    const Box& b = kBoxes[k];
    for (const auto& [col, row] :
         {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}}) {
      EXPECT_EQ(CellBackground(png, col, row), kBlue)
          << "expected cell (" << col << "," << row << ") blue, got "
          << Show(CellBackground(png, col, row));
    }
    for (const auto& [col, row] : {std::pair{b.left - 1, b.top},
                                   {b.right + 1, b.bottom},
                                   {b.left, b.top - 1},
                                   {b.right, b.bottom + 1}}) {
      EXPECT_NE(CellBackground(png, col, row), kBlue)
          << "expected cell (" << col << "," << row << ") outside the box";
    }
  }
}

// The first shot comes before the second text is written, the group of four after it. The credit
// must show in all four while the new text shows in some and not in others, so a screen that
// blinks as a whole fails.
TEST(RiverTitles, CreditInRedThenPresentsBlinking) {
  const Png credit = Shot(kCreditShot);
  EXPECT_TRUE(CellHolds(credit, 24, 8, kRed)) << "expected credit line 1 at (24,8)";
  EXPECT_TRUE(CellHolds(credit, 24, 9, kRed)) << "expected credit line 2 at (24,9)";
  EXPECT_EQ(CellsHolding(credit, 28, 11, 13, kMagenta), 0) << "expected no text at (28,11) yet";

  EXPECT_EQ(ShotsShowing(kPresentsShot, 24, 8, 22, kRed), kBlinkShots)
      << "expected the credit steady";
  const int presents = ShotsShowing(kPresentsShot, 28, 11, 13, kMagenta);
  EXPECT_GT(presents, 0) << "expected \"ПРЕДСТАВЛЯЕТ:\" seen in some shots";
  EXPECT_LT(presents, kBlinkShots) << "expected \"ПРЕДСТАВЛЯЕТ:\" hidden in some shots";
}

// Both resets are checked, the one before the title and the one before the closing text. Any
// leftover letter pixel in the cell rows looked at makes the count nonzero.
TEST(RiverTitles, ResetBlanksTheWholeBox) {
  for (long long t : {kResetBlankShot, kClosingResetShot}) {
    EXPECT_EQ(NonBlueInBox(Shot(t)), 0) << "expected the box blank and blue at " << t << " ms";
  }
}

TEST(RiverTitles, SubtitleAndTitleSteadyWhereTheCreditWas) {
  EXPECT_EQ(ShotsShowing(kTitleShot, 28, 7, 17, kMagenta), kBlinkShots)
      << "expected the subtitle steady magenta at (28,7)";
  EXPECT_EQ(ShotsShowing(kTitleShot, 28, 11, 8, kCyan), kBlinkShots)
      << "expected the title steady cyan at (28,11)";
  const Png png = Shot(kTitleShot);
  // 31 cells from column 24 reach column 54, the box's right edge, so leftovers of a longer credit
  // line are caught too.
  EXPECT_EQ(CellsHolding(png, 24, 8, 31, kRed) + CellsHolding(png, 24, 9, 31, kRed), 0)
      << "expected the credit gone";
  // The title has 8 letters and covers columns 28 to 35. The old text had 13 characters, so
  // columns 36 to 40 would still show its end if the box had not been cleared.
  EXPECT_EQ(CellsHolding(png, 28, 11, 13, kMagenta), 0) << "expected \"ПРЕДСТАВЛЯЕТ:\" gone";
}

TEST(RiverClosing, RhymeAndAttribution) {
  const Png png = Shot(kRhymeShot);
  // The 22 cells leave out the line's leading space. 18 of them hold a character other than a
  // space, so 15 leaves a little room; the attribution has 26 such characters in 28 cells, against
  // 20 asked for.
  EXPECT_GE(CellsHolding(png, 25, 8, 22, kMagenta), 15) << "expected the rhyme's first line";
  EXPECT_GE(CellsHolding(png, 25, 9, 22, kMagenta), 15) << "expected the rhyme's second line";
  EXPECT_GE(CellsHolding(png, 24, 11, 28, kCyan), 20) << "expected the attribution";
}

TEST(RiverClosing, ClosingLineFillsItsRowAndScrollsTheBoxOneRow) {
  const Png png = Shot(kFinalBoxShot);
  // Once the box has scrolled up one row, what was written on rows 11 and 14 is found on rows 10
  // and 13.
  EXPECT_EQ(CellsHolding(png, 32, 10, 7, kMagenta), 6)
      << "expected the 6 letters of \"THE END\" on row 10";
  EXPECT_EQ(CellsHolding(png, 32, 11, 7, kMagenta), 0) << "expected row 11 empty after the scroll";

  int seen = 0;
  for (int i = 0; i < kBlinkShots; ++i) {
    const Png blink = Shot(kFinalBoxShot + i * kBlinkStep);
    const int cells = CellsHolding(blink, 21, 13, 34, kDarkGray);
    // The line has 33 characters, 4 of them spaces, so a visible shot should hold about 29
    // coloured cells. A count between 0 and 28 would mean a line partly drawn or cut off.
    EXPECT_TRUE(cells == 0 || cells >= 28)
        << "expected the closing line whole or hidden, got " << cells << " cells";
    // The column checks make sense only while the text is on view. Its 33 characters fill columns
    // 22 to 54, the last column of the box.
    if (cells > 0) {
      ++seen;
      EXPECT_FALSE(CellHolds(blink, 21, 13, kDarkGray)) << "expected box column 1 blank";
      EXPECT_TRUE(CellHolds(blink, 22, 13, kDarkGray)) << "expected its first letter in column 22";
      EXPECT_TRUE(CellHolds(blink, 54, 13, kDarkGray)) << "expected its last letter in column 54";
    }
    EXPECT_EQ(CellsHolding(blink, 21, 14, 34, kDarkGray), 0) << "expected row 14 empty";
    EXPECT_EQ(CellBackground(blink, 21, 15), kBlue) << "expected the box's bottom row blank";
  }
  EXPECT_GT(seen, 0) << "expected the closing line seen in some shots";
  EXPECT_LT(seen, kBlinkShots) << "expected the closing line hidden in some shots";
}

TEST(RiverLandscape, ColoursOfThePicture) {
  const Png png = Shot(kLandscapeShot);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 200);
  struct Fact {
    int x, y;
    Rgb colour;
    const char* what;
  };
  // Several facts sit on neighbouring pixels to pin an edge exactly: (100, 159) is white border
  // and (100, 160) blue river, and (632, 66) is the last fir while (633, 66) is sky.
  const std::vector<Fact> facts = {
      {5, 5, kBlue, "sky, top left (the first fill covers the whole page)"},
      {630, 10, kBlue, "sky, top right"},
      {600, 190, kBlue, "river"},
      {320, 180, kBlue, "inside the tail tip"},
      {100, 160, kBlue, "river's top edge"},
      {100, 159, kWhite, "ice/river border"},
      {100, 110, kWhite, "bank/ice border"},
      {100, 70, kWhite, "horizon"},
      {639, 110, kWhite, "bank/ice border at the right edge"},
      {340, 170, kWhite, "tail tip, right corner"},
      {320, 190, kWhite, "tail tip, bottom corner"},
      {100, 103, kDarkGray, "track line"},
      {500, 105, kDarkGray, "track line, right"},
      {110, 20, kYellow, "sun"},
      {110, 5, kLightCyan, "sun's rim"},
      {361, 66, kLightCyan, "first fir, filled"},
      {354, 69, kGreen, "first fir, base"},
      {632, 66, kGreen, "last fir's right end"},
      {633, 66, kBlue, "sky right of the last fir"},
      {25, 92, kYellow, "first hut's window"},
      {400, 74, kBlack, "first footprint"},
      {25, 60, kWhite, "smoke rim"},
  };
  for (const Fact& f : facts) {
    // Not fatal, so one run lists all the facts that fail.
    EXPECT_EQ(png.at(f.x, f.y), f.colour)
        << f.what << " at (" << f.x << "," << f.y << "): expected " << Show(f.colour) << ", got "
        << Show(png.at(f.x, f.y));
  }
  // These rectangles lie inside single filled areas, 16 by 8 pixels for the ice and banks. A
  // border line or another shape crossing one brings in a third colour and fails the check.
  ExpectPattern(png, 40, 120, 55, 127, kLightCyan, kBlack, "left ice");
  ExpectPattern(png, 560, 120, 575, 127, kLightCyan, kBlack, "right ice");
  ExpectPattern(png, 200, 80, 215, 87, kLightGray, kBlack, "left bank");
  ExpectPattern(png, 500, 78, 515, 85, kLightGray, kBlack, "right bank");
  ExpectPattern(png, 304, 88, 335, 103, kDarkGray, kBlack, "the animal's fur");
  ExpectPattern(png, 21, 83, 34, 86, kBrown, kBlack, "first hut's front wall");
}

TEST(RiverLandscape, SmokeKeepsTheHutsBrownDots) {
  // The puff's fill setting was rejected: its middle row has the huts' brown
  // dots, not white.
  const Png png = Shot(kLandscapeShot);
  int brown = 0;
  // The rim is at column 25, so the count begins just inside it. The brown comes as scattered
  // dots, so a single one is enough.
  for (int x = 26; x <= 36; ++x) brown += png.at(x, 60) == kBrown ? 1 : 0;
  EXPECT_GT(brown, 0) << "expected brown dots in the smoke's middle row";
  EXPECT_EQ(png.at(31, 59), kWhite) << "expected the smoke's rim above its middle";
}

TEST(RiverLandscape, BothPagesHoldTheSamePicture) {
  // Page 1 before the fish against page 0 with the fish entering at the left
  // edge (its oval reaches column 96 at most).
  const Png page1 = Shot(kLandscapeShot);
  const Png page0 = Shot(kFishEnteringShot);
  int differ = 0;
  for (int y = 0; y < 200; ++y) {
    // Rows above 160 are compared in full. From row 160 down the first 100 columns are left out,
    // because the fish on page 0 reaches column 96 there.
    for (int x = (y < 160 ? 0 : 100); x < 640; ++x) differ += page0.at(x, y) != page1.at(x, y);
  }
  EXPECT_EQ(differ, 0) << "expected pages 0 and 1 alike outside the fish, got " << differ
                       << " pixels different";
  // Finding the fish shows that this shot is of the other page and not the same picture compared
  // with itself.
  EXPECT_GT(CountColour(page0, kYellow, 0, 163, 59, 195), 0)
      << "expected the fish's front at the left edge";
}

// The tail tip reaches into the water, where the fish swims. One shot has the fish over it and one
// has the fish far past it, so both the hiding and the redrawing are checked.
TEST(RiverFish, FirstPassHidesTheTailTipOnlyWhileTheFishPasses) {
  const Png under = Shot(kFishUnderTailShot);
  EXPECT_EQ(under.at(340, 170), kBlue) << "expected the tail tip's right corner wiped out";
  // The eye lies 113 columns from fishX, to the right in this pass and to the left in the second,
  // so it tells both the position and the direction.
  EXPECT_EQ(under.at(199 + 113, 172), kRed) << "expected the right-facing fish's eye";
  EXPECT_GT(CountColour(under, kYellow, 199 + 64, 163, 318, 195), 0)
      << "expected the body's yellow slashes";
  // The fish this page held two frames earlier, 6 columns further left, is gone.
  EXPECT_EQ(CountColour(under, kBrown, 240, 163, 251, 195) +
                CountColour(under, kYellow, 240, 163, 251, 195),
            0)
      << "expected nothing left of the tail fin at column 252";

  // By now the tail fin is at 499 + 53 = 552, well to the right of the tip.
  const Png passed = Shot(kFishPassedShot);
  for (const auto& [x, y] : {std::pair{340, 170}, {320, 190}, {300, 170}, {330, 160}}) {
    EXPECT_EQ(passed.at(x, y), kWhite) << "expected the tail tip whole again at (" << x << "," << y
                                       << "), got " << Show(passed.at(x, y));
  }
  EXPECT_EQ(passed.at(499 + 113, 172), kRed) << "expected the fish's eye further right";
}

TEST(RiverFish, SecondPassFishFacesLeft) {
  const Png png = Shot(kBackPassShot);
  // Mirrored, the eye is at 385 - 113 = 272; a fish still facing right would have it at 498.
  EXPECT_EQ(png.at(385 - 113, 172), kRed) << "expected the left-facing fish's eye";
  EXPECT_NE(png.at(385 + 113, 172), kRed) << "expected no eye on the right side";
  // The fish this page held two frames earlier reached column 373.
  EXPECT_EQ(
      CountColour(png, kBrown, 344, 160, 389, 199) + CountColour(png, kYellow, 344, 160, 389, 199),
      0)
      << "expected the old fish wiped out behind the new one";
}

TEST(RiverFish, PagesFlipEveryFrameOfBothPasses) {
  std::vector<Timed<ev::VisualPage>> first, second;
  for (const auto& flip : River().trace.Of<ev::VisualPage>()) {
    if (flip.t_us >= 280000000LL && flip.t_us < 964000000LL) first.push_back(flip);
    // With no upper limit, a stray flip after the second pass would also be counted and break the
    // 48.
    if (flip.t_us >= 974000000LL) second.push_back(flip);
  }
  // 684 s of first pass at 3 s a frame make 228 frames. The count is fatal, so the loops below run
  // over complete passes.
  ASSERT_EQ(first.size(), 228u) << "expected 228 frames in the first pass";
  ASSERT_EQ(second.size(), 48u) << "expected 48 frames in the second pass";
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].page, static_cast<int>(i % 2)) << "frame " << i;
    ASSERT_EQ(first[i].t_us, 280000000LL + static_cast<long long>(i) * 3000000) << "frame " << i;
  }
  for (std::size_t i = 0; i < second.size(); ++i) {
    // Times are left out here because the beeps delay the later frames; the beep test checks the
    // times of the cycles that sound.
    ASSERT_EQ(second[i].page, static_cast<int>(i % 2)) << "frame " << i;
  }
}

TEST(RiverFish, SixShortBeepsUnderTheAnimal) {
  // Starts and stops stay in one list in trace order, so the event after a tone can be checked to
  // be its stop.
  std::vector<TraceEvent> speaker;
  for (const TraceEvent& e : River().trace.events()) {
    if (e.Is<ev::Sound>() || e.Is<ev::NoSound>()) speaker.push_back(e);
  }
  // Page-0 frames of cycles 7..12 of the second pass (fishX 475 .. 325): each
  // cycle takes 1 s, and each earlier beep adds its 50 ms.
  std::vector<long long> expected;
  // Cycle 7 sounds at 981 s, cycle 8 at 982.05 s and cycle 12 at 974 + 12 + 5 * 0.05 = 986.25 s.
  for (int i = 7; i <= 12; ++i) expected.push_back(974000000LL + i * 1000000LL + (i - 7) * 50000LL);

  std::vector<long long> starts;
  for (std::size_t i = 0; i < speaker.size(); ++i) {
    const auto* tone = speaker[i].As<ev::Sound>();
    if (tone == nullptr) continue;
    EXPECT_EQ(tone->hz, 12005);
    const long long t = speaker[i].t_us;
    starts.push_back(t);
    // Fatal, since the lines below read the next event, which a tone at the end of the list would
    // not have.
    ASSERT_LT(i + 1, speaker.size()) << "expected the tone at " << t << " us stopped";
    EXPECT_TRUE(speaker[i + 1].Is<ev::NoSound>()) << speaker[i + 1].line;
    EXPECT_EQ(speaker[i + 1].t_us, t + 50000) << "expected a 50 ms beep";
  }
  // Comparing the whole lists catches a missing or an extra beep as well as a late one.
  EXPECT_EQ(starts, expected);
  ASSERT_FALSE(speaker.empty());
  EXPECT_TRUE(speaker.back().Is<ev::NoSound>()) << "expected no tone left sounding";
}

}  // namespace
