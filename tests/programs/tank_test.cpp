// The tank cartoon recorded headless. Under the instant profile the drive
// costs no time, so the shot's 26 steps of 150 ms shown and 150 ms hidden
// start at 0: step k's shell is on view from k * 300 ms, erased from
// k * 300 + 150 ms. The drive's pace is checked under the default profile.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

constexpr long long kStepMs = 300;
constexpr int kSteps = 26;

// The shot steps looked at, and the moments in each: shell shown and erased.
constexpr int kShownSteps[] = {0, 1, 12, 25};
// Samples 75 ms into the shown half, midway between drawing and erasing: step 12 is drawn at 3600
// ms, shot at 3675 and erased at 3750.
long long ShellShownMs(int step) {
  return step * kStepMs + 75;
}
// The middle of the erased half, 75 ms away from both neighbouring changes: step 12 gives 3825 ms,
// between 3750 and 3900.
long long ShellErasedMs(int step) {
  return step * kStepMs + 225;
}

// The static local makes the program run once, on the first call, and the tests that use it share
// that recording. A shot has to be requested here before ReadShot can be asked for it, so a new
// moment goes through kShownSteps.
const Recording& Tank() {
  static const Recording r = [] {
    std::vector<long long> shots;
    for (int step : kShownSteps) {
      shots.push_back(ShellShownMs(step));
      shots.push_back(ShellErasedMs(step));
    }
    std::vector<std::string> args = {"--profile", "instant"};
    for (const auto& a : ShotArgs(shots)) args.push_back(a);
    return Record("tank", args);
  }();
  return r;
}

// The last drive frame, with the first shell already erased.
Png LastDriveFrame() {
  // The drive takes no time in this recording, so at 225 ms it is already complete. This reuses
  // the erased shot of step 0, which must therefore stay in kShownSteps.
  return ReadShot(Tank(), ShellErasedMs(0));
}

// The tank at offset 25 lies in x 215..428, y 285..340.
constexpr int kTankX1 = 215, kTankY1 = 285, kTankX2 = 428, kTankY2 = 340;

TEST(TankRun, EndsByItselfInTextModeAfterTheShot) {
  const Recording& r = Tank();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "expected no wait for a key";

  const auto graphics = GraphicsModes(r.trace);
  const auto modes = r.trace.Of<ev::Mode>();
  // Fatal, because the next lines index the first element.
  ASSERT_EQ(graphics.size(), 1u);
  EXPECT_EQ(graphics[0].w, 640);
  EXPECT_EQ(graphics[0].h, 480);
  ASSERT_FALSE(modes.empty());
  EXPECT_TRUE(modes.back().text) << "expected text mode last, got " << modes.back().line;

  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  // 26 * 300 ms is 7,800,000 us. The match can be exact only because drawing costs nothing under
  // the instant profile.
  EXPECT_EQ(exits[0].t_us, kSteps * kStepMs * 1000) << "expected the end after 26 steps of 300 ms";
  EXPECT_EQ(modes.back().t_us, exits[0].t_us);
}

TEST(TankRun, EveryDriveFrameSetsTheMagentaBackground) {
  const auto bk = Tank().trace.Of<ev::BkColor>();
  // Counts drive frames, not shot steps; the number merely equals kSteps.
  ASSERT_EQ(bk.size(), 26u) << "expected one background colour per drive frame";
  for (const auto& set : bk) EXPECT_EQ(set.color, 5) << set.line;
}

TEST(TankDrive, LastFrameShowsTheTankTwentyFivePixelsLeft) {
  const Png png = LastDriveFrame();
  // Neighbouring pixels of different colours pin an edge exactly: magenta at x 214 and green at
  // 215 fix the middle line's left end. The back wheel, now at 422, began at 422 + 25 = 447, so
  // magenta there shows that the first frame left nothing behind.
  ExpectPixels(png,
               {
                   {224, 293, kMagenta, "left of the muzzle"},
                   {225, 291, kGreen, "muzzle's top"},
                   {225, 296, kGreen, "muzzle's bottom"},
                   {260, 291, kGreen, "barrel's upper edge"},
                   {260, 296, kGreen, "barrel's lower edge"},
                   {340, 285, kGreen, "turret top"},
                   {300, 300, kGreen, "hull top"},
                   {300, 315, kGreen, "hull bottom"},
                   {300, 330, kGreen, "track's middle line"},
                   {300, 340, kGreen, "track's bottom"},
                   {214, 330, kMagenta, "left of the middle line"},
                   {215, 330, kGreen, "middle line's left end"},
                   {428, 330, kGreen, "middle line's right end"},
                   {429, 330, kMagenta, "right of the middle line"},
                   {225, 332, kDarkGray, "small front wheel"},
                   {422, 332, kDarkGray, "small back wheel"},
                   {447, 332, kMagenta, "where the back wheel stood in the first frame"},
               },
               "last drive frame");
  // Eight wheels 23 pixels apart, with x running from 245 to 406.
  for (int k = 0; k < 8; ++k) {
    const int x = 245 + 23 * k;
    ExpectPixels(png, {{x, 335, kDarkGray, "road wheel"}, {x, 330, kGreen, "wheel's top"}},
                 "road wheel " + std::to_string(k) + " at x " + std::to_string(x));
  }
}

TEST(TankDrive, HatchedFillsStayInsideTheirOutlines) {
  const Png png = LastDriveFrame();
  // The rectangle stops one row short of the green edges at 291 and 296, so only the two fill
  // colours are expected in it.
  ExpectPattern(png, 227, 292, 290, 295, kLightGray, kMagenta, "barrel");
  ExpectPattern(png, 316, 287, 374, 298, kLightGray, kMagenta, "turret");
  ExpectPattern(png, 265, 302, 405, 313, kLightGray, kMagenta, "hull");
  ExpectPattern(png, 235, 317, 410, 328, kLightGray, kMagenta, "upper track");
}

TEST(TankDrive, BackgroundIsMagentaEverywhereOutsideTheTank) {
  const Png png = LastDriveFrame();
  EXPECT_EQ(CountColour(png, kBlack, 0, 0, 639, 479), 0) << "expected no black pixel";
  struct Area {
    const char* what;
    int x1, y1, x2, y2;
  };
  // The four areas cover the screen around the tank's bounding box without overlapping; left and
  // right take only the tank's own rows, 285..340.
  for (const Area& a :
       {Area{"above", 0, 0, 639, kTankY1 - 1}, Area{"below", 0, kTankY2 + 1, 639, 479},
        Area{"left", 0, kTankY1, kTankX1 - 1, kTankY2},
        Area{"right", kTankX2 + 1, kTankY1, 639, kTankY2}}) {
    // Both corners are inclusive, hence the + 1: the left area is 215 * 56 = 12040 pixels.
    EXPECT_EQ(CountColour(png, kMagenta, a.x1, a.y1, a.x2, a.y2),
              (a.x2 - a.x1 + 1) * (a.y2 - a.y1 + 1))
        << "expected only magenta " << a.what << " the tank";
  }
}

TEST(TankShot, ShellBlinksOnePixelFurtherLeftEachStepAndIsErasedToMagenta) {
  const Png last_frame = LastDriveFrame();
  for (int step : kShownSteps) {
    // The ring's centre goes from x 220 at step 0 to 195 at step 25. With a radius of 3 it stays
    // left of the muzzle, which begins at 225.
    const int x = 220 - step;
    const std::string where = "step " + std::to_string(step) + ", shell at x " + std::to_string(x);
    const Png shown = ReadShot(Tank(), ShellShownMs(step));
    // The previous ring's right side was at (x + 1) + 3, so magenta at x + 4 also shows that the
    // step before was erased. The magenta centre shows that the ring is not filled.
    ExpectPixels(shown,
                 {
                     {x - 3, 293, kWhite, "ring's left"},
                     {x + 3, 293, kWhite, "ring's right"},
                     {x, 290, kWhite, "ring's top"},
                     {x, 296, kWhite, "ring's bottom"},
                     {x, 293, kMagenta, "ring's centre"},
                     {x + 4, 293, kMagenta, "right of the ring"},
                 },
                 where + ", shown");
    const Png erased = ReadShot(Tank(), ShellErasedMs(step));
    EXPECT_EQ(CountColour(erased, kWhite, 0, 0, 639, 479), 0) << where << ", erased: no white left";
    // At step 0 both pictures come from the same shot, so this comparison tells something from
    // step 1 on.
    EXPECT_EQ(Differences(erased, last_frame, 0, 0, 639, 479), 0)
        << where << ": erasing the shell must leave the last drive frame as it was";
  }
}

TEST(TankDrive, DrawingSpeedSpreadsTheFramesOverManyRetraces) {
  // Under the default profile each frame's clear and drawing take time of
  // their own, so the drive is seen moving instead of jumping to its end.
  const Recording r = Record("tank", {});
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const auto bk = r.trace.Of<ev::BkColor>();
  ASSERT_EQ(bk.size(), 26u);
  for (std::size_t i = 1; i < bk.size(); ++i) {
    EXPECT_GT(bk[i].t_us, bk[i - 1].t_us) << "drive frame " << i << " came no later than " << i - 1;
  }
  // Integer division gives 16666 us, so the span must exceed 166,660 us.
  constexpr long long kRetraceUs = 1000000 / 60;
  EXPECT_GT(bk.back().t_us - bk.front().t_us, 10 * kRetraceUs)
      << "expected the 26 frames to span more than 10 retraces of the 60 Hz screen";
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  // A lower bound, since drawing after the last background change adds its own time to the shot's
  // 7,800,000 us.
  EXPECT_GE(exits[0].t_us - bk.back().t_us, kSteps * kStepMs * 1000)
      << "expected the whole shot after the drive";
}

}  // namespace
