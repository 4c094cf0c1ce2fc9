// The cloudnight cartoon, recorded once headless with the instant profile:
// the cloud is at x = 30 + k during [k * 100 ms, (k + 1) * 100 ms), and the
// wait for Enter begins at 37.1 s, as the trace's wait confirms. The launcher
// is started from a temporary directory without a driver file, so the run
// also shows the program finding its driver wherever the viewer starts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

// Pixels of each colour in the cloud's picture.
constexpr int kCloudGreyPixels = 572;
// The red and green counts are taken over the sky rows only, where the red house and the green
// ground don't reach, so the cloud alone can supply them.
constexpr int kCloudRedPixels = 10;
constexpr int kCloudGreenPixels = 34;

// Gives the middle of a step, 50 ms from the move on either side: x = 38 gives 850 ms, inside [800
// ms, 900 ms). A shot there can't fall on a change of picture.
long long StepMs(int x) {
  return (x - 30) * 100LL + 50;
}

// The static local is filled on the first call, so the tests share one recording whichever of them
// runs first, and a test run alone still gets it.
const Recording& CloudNight() {
  static const Recording r = [] {
    std::vector<long long> ms;
    // Each x that a test passes to Step has to stand in this list, since shots are taken only at
    // these times.
    for (int x : {30, 38, 39, 49, 50, 60, 200, 400}) ms.push_back(StepMs(x));
    std::vector<std::string> args = {"--profile", "instant"};
    for (const auto& a : ShotArgs(ms)) args.push_back(a);
    return Record("cloudnight", args);
  }();
  return r;
}

// Finds the shot by recomputing its time, so it and the list in CloudNight must go through the
// same StepMs.
Png Step(int x) {
  return ReadShot(CloudNight(), StepMs(x));
}
Png Waiting() {
  return ReadPng(CloudNight().dir + "/wait-1.png");
}

TEST(CloudNightRun, WaitsForEnterAfterTheDriftThenReturnsToTextMode) {
  const Recording& r = CloudNight();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("Graphics"), std::string::npos) << r.out;

  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_EQ(waits.size(), 1u);
  // The steps run from x = 30 to x = 400 inclusive, which makes 371 and not 370, hence 37,100,000
  // microseconds.
  EXPECT_EQ(waits[0].t_us, 37100000) << "371 steps of 100 ms";

  const auto modes = r.trace.Of<ev::Mode>();
  // An ASSERT, because the lines below index modes[1] and modes[2] and must not run on a shorter
  // list.
  ASSERT_EQ(modes.size(), 3u) << "text at start, graphics, text after Enter";
  EXPECT_EQ(modes[1].w, 640);
  EXPECT_EQ(modes[1].h, 350);
  EXPECT_TRUE(modes[2].text) << "expected text mode last, got " << modes[2].line;
  const auto keys = r.trace.Of<ev::Key>();
  ASSERT_EQ(keys.size(), 1u);
  // 13 is the carriage return that Enter gives.
  EXPECT_EQ(keys[0].ascii, 13);
  EXPECT_GE(modes[2].t_us, keys[0].t_us) << "expected text mode after Enter";
  EXPECT_EQ(ReadPng(r.dir + "/final.png").width, 720) << "expected the text screen at the end";
}

TEST(CloudNightRun, BlackBackgroundAndTheDefaultPalette) {
  const auto bk = CloudNight().trace.Of<ev::BkColor>();
  ASSERT_EQ(bk.size(), 1u);
  EXPECT_EQ(bk[0].color, 0);
  // With no palette change in the trace, the colours expected by the scene tests are the default
  // ones throughout the run.
  EXPECT_TRUE(CloudNight().trace.Of<ev::Palette>().empty()) << "expected no palette change";
}

TEST(CloudNightScene, HatchedGroundRedHouseAndRoofUnderABlackSky) {
  const Png png = Step(200);
  ExpectPixels(png,
               {
                   {20, 20, kBlack, "sky"},
                   {639, 0, kBlack, "sky's corner"},
                   {0, 150, kGreen, "ground's top edge, left"},
                   {300, 150, kGreen, "ground's top edge beside the roof"},
                   {639, 150, kGreen, "ground's top edge, right"},
                   {320, 170, kRed, "wall"},
                   {394, 165, kBrown, "roof base over the wall's top"},
                   {394, 150, kBrown, "roof over the ground's top edge"},
                   {394, 140, kBrown, "roof's ridge"},
                   {394, 139, kBlack, "sky above the ridge"},
                   {374, 210, kRed, "window's outline, left"},
                   {414, 210, kRed, "window's outline, right"},
               },
               "x = 200");
  // The ground is a hatch of green and black, so an area away from the house is checked for both
  // colours instead of single pixels, whose colour depends on where they fall in the hatch.
  ExpectPattern(png, 20, 170, 60, 200, kGreen, kBlack, "ground");
  ExpectPattern(png, 500, 300, 540, 330, kGreen, kBlack, "ground right of the house");
}

TEST(CloudNightScene, RoundWindowIsBlackThroughTheDriftAndYellowAfterIt) {
  struct Moment {
    std::string what;
    Png png;
    Rgb pane;
  };
  // The last step and the wait stand next to each other on purpose: the pane must still be black
  // at x = 400 and yellow once the drift is over.
  const std::vector<Moment> moments = {{"x = 30", Step(30), kBlack},
                                       {"x = 200", Step(200), kBlack},
                                       {"x = 400, the last step", Step(400), kBlack},
                                       {"the wait", Waiting(), kYellow}};
  for (const Moment& m : moments) {
    ExpectPixels(m.png,
                 {{394, 210, m.pane, "pane's centre"},
                  {380, 210, m.pane, "pane's left part"},
                  {394, 200, m.pane, "pane's top part"}},
                 m.what);
    // The area lies just within the outline columns 374 and 414, so hatch showing through the
    // window would be counted here.
    EXPECT_EQ(CountColour(m.png, kGreen, 375, 197, 413, 223), 0) << m.what << ": no hatch inside";
  }
}

TEST(CloudNightDrift, SunTwinklesAsByDay) {
  // Upright rays at counts 10..20 of the twinkle, which is 1 at x = 30.
  struct Look {
    int x;
    bool upright;
  };
  // The pairs 38 and 39, and 49 and 50, stand on either side of a change of rays. The count is 10
  // at x = 39 and 20 at x = 49, starts again at 1 at x = 50, and is 11 at x = 60.
  for (const Look& l : {Look{30, false}, Look{38, false}, Look{39, true}, Look{49, true},
                        Look{50, false}, Look{60, true}}) {
    const Png png = Step(l.x);
    // Both kinds of ray are checked in each look, one for yellow and the other for black, so rays
    // left over from the previous look fail too.
    ExpectPixels(png,
                 {{412, 50, kYellow, "disc's centre"},
                  {412, 40, l.upright ? kYellow : kBlack, "upright ray's top"},
                  {404, 42, l.upright ? kBlack : kYellow, "diagonal ray's end"}},
                 "x = " + std::to_string(l.x));
  }
  // The rows stop at 149, above the ground and the house, so only the sun could add yellow.
  EXPECT_EQ(CountColour(Step(400), kYellow, 0, 0, 639, 149), 0)
      << "expected the sun covered at the last step";
}

TEST(CloudNightDrift, CloudMovesOnePixelAStepAndLeavesNoTrail) {
  for (int x : {30, 200, 400}) {
    const Png png = Step(x);
    const std::string where = "x = " + std::to_string(x);
    // The counts must match exactly over the whole sky: pixels left behind by an earlier step
    // would raise them, and a part of the cloud not drawn would lower them.
    EXPECT_EQ(CountColour(png, kDarkGray, 0, 0, 639, 149), kCloudGreyPixels) << where;
    EXPECT_EQ(CountColour(png, kRed, 0, 0, 639, 149), kCloudRedPixels) << where;
    EXPECT_EQ(CountColour(png, kGreen, 0, 0, 639, 149), kCloudGreenPixels) << where;
    // The picture starts 6 columns right of x and at row 42, and is 38 columns wide, so its last
    // column is x + 43. The rows named in the texts count from 1.
    ExpectPixels(png,
                 {{x + 6, 50, kDarkGray, "picture's first column, row 9"},
                  {x + 6, 42, kBlack, "picture's first pixel, sky"},
                  {x + 13, 46, kRed, "left eye"},
                  {x + 43, 48, kDarkGray, "picture's last column, row 7"}},
                 where);
    // Columns 0 to x + 5 are x + 6 columns, and rows 38 to 64 are 27 rows: at x = 30 that is 36 *
    // 27 = 972 black pixels. At x = 400 the area also takes in columns 400 to 405, where the sun's
    // left part must be hidden.
    EXPECT_EQ(CountColour(png, kBlack, 0, 38, x + 5, 64), (x + 6) * 27)
        << where << ": expected black only behind the picture";
  }
}

}  // namespace
