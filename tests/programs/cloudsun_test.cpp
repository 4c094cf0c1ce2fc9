// The cloudsun cartoon, recorded once headless with the instant profile, so
// that every moment follows from the pauses: the drift towards the sun puts
// the cloud at x = 30 + k during [k * 100 ms, (k + 1) * 100 ms), the drift
// away at x = 400 + k during 37.1 s + [k * 150 ms, (k + 1) * 150 ms), and the
// wait for Enter begins at 67.25 s. The trace's palette changes and its wait
// confirm those moments.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

// The cloud's picture, one digit per pixel: 9 sky, 8 dark grey, 4 red, 2 green.
constexpr std::array<std::string_view, 21> kCloud = {
    "99988889999988889999999998889999999999", "99888888999888888999999888888999999889",
    "98888888888888888899998888888899998888", "98888888888888888899998884888899998888",
    "99888884848888888999988844488889998889", "99988888488888889998888884888888998889",
    "99888884848888899888888888888888988888", "98888888888888888888888888888888888888",
    "88888888888888888888888888888888888889", "88888888888888888888888888888888888899",
    "88888888888888888888888888888888889999", "98888888882288888888888822888888899889",
    "99888888888228882282288228888888898888", "99999999888822222222222288888888888888",
    "99889999988882222222222888888888888889", "98888999988888888888888888888888888899",
    "98888899888888888888888888888998888899", "98888888888899888899999988889999888899",
    "99888888888899888899999988889998888889", "98888888888898888899888888899988888888",
    "98889999888898888998888888999888999888",
};
constexpr int kCloudGreyPixels = 572;  // the 8s of the table

// Shot times: the middle of a step of each drift.
long long TowardsMs(int x) {
  // For example x = 60 gives 3050 ms, halfway through the step that lasts from 3000 to 3100 ms.
  return (x - 30) * 100LL + 50;
}
// x = 400 belongs to both drifts: its shot here is at 37,175 ms, while TowardsMs puts its own at
// 37,050 ms. The last step, x = 600, gives 67,175 ms, still before the wait.
long long AwayMs(int x) {
  return 37100 + (x - 400) * 150LL + 75;
}

// These two lists decide which shots exist, so an x passed to Towards or Away must first be added
// to the matching one.
const std::vector<int> kTowardsShots = {30, 31, 38, 39, 49, 50, 51, 60, 300, 380, 400};
const std::vector<int> kAwayShots = {400, 410, 450, 596, 597, 600};

// Recorded on the first call and kept for the later ones, so the tests only read its files and
// trace and don't depend on their order.
const Recording& CloudSun() {
  static const Recording r = [] {
    std::vector<long long> ms;
    for (int x : kTowardsShots) ms.push_back(TowardsMs(x));
    for (int x : kAwayShots) ms.push_back(AwayMs(x));
    std::vector<std::string> args = {"--profile", "instant"};
    for (const auto& a : ShotArgs(ms)) args.push_back(a);
    return Record("cloudsun", args);
  }();
  return r;
}

// Towards and Away look a shot up by its computed time, so each must use the formula that
// requested it. Towards(400) and Away(400) are different pictures with the cloud in the same
// place.
Png Towards(int x) {
  return ReadShot(CloudSun(), TowardsMs(x));
}
Png Away(int x) {
  return ReadShot(CloudSun(), AwayMs(x));
}
Png Waiting() {
  return ReadPng(CloudSun().dir + "/wait-1.png");
}

// The sky as register 57 shows it at a shade: red and green 50 - shade, blue 25.
Rgb Sky(int shade) {
  // Shade 0 gives levels 50, 50, 25 and shade 40, the darkest used here, gives 10, 10, 25. A shade
  // above 50 would make the level negative.
  return {Channel(50 - shade), Channel(50 - shade), Channel(25)};
}

// Mismatches of the cloud's picture with its block's top-left corner at
// (x, 40): the picture starts 6 columns right and 2 rows below it.
int CloudMismatches(const Png& png, int x, const Rgb& sky) {
  // Compares all 38 * 21 = 798 pixels, the sky ones included, so a wrong background inside the
  // picture counts as much as a wrong cloud pixel. The picture's last column is x + 43, so x may
  // be at most 596 on a screen 640 wide.
  int mismatches = 0;
  for (int row = 0; row < 21; ++row) {
    for (int col = 0; col < 38; ++col) {
      const char digit = kCloud[row][col];
      // The digits are colour numbers that index kColours, except 9: its register changes during
      // the run, so the caller gives the shade expected at that moment.
      const Rgb want = digit == '9' ? sky : kColours[digit - '0'];
      // The comparison adds 1 for a differing pixel and 0 for an equal one.
      mismatches += png.at(x + 6 + col, 42 + row) != want;
    }
  }
  return mismatches;
}

TEST(CloudSunRun, WaitsForEnterAfterBothDriftsAndEndsInGraphicsMode) {
  const Recording& r = CloudSun();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("Graphics"), std::string::npos) << r.out;

  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_EQ(waits.size(), 1u);
  // x = 30 to 400 is 371 steps, 37.1 s, and x = 400 to 600 is 201 steps, 30.15 s; both ends count,
  // and the sum is 67.25 s.
  EXPECT_EQ(waits[0].t_us, 67250000) << "371 steps of 100 ms and 201 of 150 ms";

  const auto modes = r.trace.Of<ev::Mode>();
  ASSERT_FALSE(modes.empty());
  // Only the last mode matters here: a return to text mode at the end would replace it and fail
  // the width check.
  EXPECT_EQ(modes.back().w, 640) << "expected graphics last, got " << modes.back().line;
  EXPECT_EQ(modes.back().h, 350);
  EXPECT_EQ(modes.back().pages, 2);

  const Png last = ReadPng(r.dir + "/final.png");
  ASSERT_EQ(last.width, 640);
  // Compares the whole 640 x 350 screen, so Enter may end the program but not change the picture.
  EXPECT_EQ(Differences(last, Waiting(), 0, 0, 639, 349), 0)
      << "expected the picture of the wait left on the screen";
}

// Needs a recording of its own, because the shared one has no key script. Space and the letter
// arrive at 68 s and 68.5 s, after the wait has begun at 67.25 s, so if either ended the wait the
// exit time would show it.
TEST(CloudSunRun, OnlyEnterEndsTheWait) {
  const Recording r =
      Record("cloudsun", {"--profile", "instant", "--keys", "68s:Space,68500ms:a,70s:Enter"});
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].t_us, 70000000) << "expected the end on Enter at 70 s";
}

TEST(CloudSunSky, RegisterFiftySevenDarkensOneShadeEveryTenPixels) {
  const Recording& r = CloudSun();
  const auto bk = r.trace.Of<ev::BkColor>();
  ASSERT_EQ(bk.size(), 1u);
  // Colour 9 is shown through register 57 in the default EGA palette, which is why changing that
  // register changes the sky.
  EXPECT_EQ(bk[0].color, 9);

  const auto palette = r.trace.Of<ev::Palette>();
  // The start colour, then one change per step from x = 51 to x = 400.
  ASSERT_EQ(palette.size(), 1u + 350u);
  for (const auto& change : palette) {
    ASSERT_EQ(change.reg, 57) << change.line;
    ASSERT_EQ(change.r, change.g) << change.line;
    ASSERT_EQ(change.b, 25) << change.line;
  }
  EXPECT_EQ(palette[0].r, 50);
  // Equal times are accepted, since under the instant profile both calls can fall on the same
  // moment.
  EXPECT_LE(palette[0].t_us, bk[0].t_us) << "expected the sky colour set before SetBkColor";
  struct Step {
    int x, red;
  };
  // Red is 50 - x / 10 in whole numbers: 59 gives 45 and 60 gives 44. The first change, at x = 51,
  // goes straight from 50 to 45.
  for (const Step& s : {Step{51, 45}, Step{59, 45}, Step{60, 44}, Step{399, 11}, Step{400, 10}}) {
    // Entry 1 is the change at x = 51 and entry 350 the one at x = 400, hence x - 50. At x = 51
    // the time is 21 * 100,000 microseconds.
    const auto& change = palette.at(s.x - 50);
    EXPECT_EQ(change.t_us, (s.x - 30) * 100000LL) << "step at x = " << s.x;
    EXPECT_EQ(change.r, s.red) << "step at x = " << s.x;
  }
}

TEST(CloudSunSky, SkyBackgroundAndCloudMarginsShowTheSameShade) {
  struct Moment {
    const char* what;
    Png png;
    int shade, cloudX;
  };
  // The shade is x / 10 once x is past 50 and 0 until then, so x = 50 and x = 51 catch the jump
  // from 0 to 5. The wait keeps shade 40, with the cloud resting at 596.
  const std::vector<Moment> moments = {{"x = 50", Towards(50), 0, 50},
                                       {"x = 51", Towards(51), 5, 51},
                                       {"x = 60", Towards(60), 6, 60},
                                       {"x = 400", Towards(400), 40, 400},
                                       {"the wait", Waiting(), 40, 596}};
  for (const Moment& m : moments) {
    const Rgb sky = Sky(m.shade);
    // A palette change recolours whatever is drawn in that colour number at once. The cloud
    // block's margins follow the sky only if they are drawn in the same number, which the last two
    // points check.
    ExpectPixels(m.png,
                 {{20, 20, sky, "sky"},
                  {639, 0, sky, "sky's corner"},
                  {20, 150, sky, "sky outline over the ground's top row"},
                  {m.cloudX, 40, sky, "cloud block's blank corner"},
                  {m.cloudX + 6, 42, sky, "a sky pixel of the picture"}},
                 m.what);
  }
}

TEST(CloudSunScene, GroundHouseAndRoof) {
  const Png png = Towards(300);
  // Points on an outline are paired with points just beyond it where the edge matters: the wall
  // ends at row 250 and the ground goes on at 251, and the roof's ridge is row 140 with sky at
  // 139. Sky(30) is the shade at x = 300.
  ExpectPixels(png,
               {
                   {20, 170, kGreen, "ground"},
                   {0, 349, kGreen, "ground's corner"},
                   {639, 151, kGreen, "ground's right edge"},
                   {320, 170, kRed, "wall"},
                   {319, 240, kRed, "wall's left outline"},
                   {469, 240, kRed, "wall's right outline"},
                   {400, 250, kRed, "wall's bottom outline"},
                   {400, 251, kGreen, "ground below the wall"},
                   {339, 195, kRed, "left window's outline"},
                   {354, 195, kCyan, "left pane"},
                   {404, 215, kCyan, "right pane"},
                   {419, 215, kRed, "right window's outline"},
                   {400, 165, kBrown, "roof base over the wall's top"},
                   {394, 150, kBrown, "roof"},
                   {394, 140, kBrown, "roof's ridge"},
                   {394, 139, Sky(30), "sky above the ridge"},
                   {330, 150, Sky(30), "sky beside the roof"},
               },
               "x = 300");
}

TEST(CloudSunScene, WindowsLightUpWhenTheCloudCoversTheSun) {
  // The first two pictures are only 125 ms apart and have the cloud at the same x, so they pin the
  // change of the panes to the turn between the drifts. The third shows that the light stays on.
  for (const auto& [what, png, pane] : {std::tuple{"last step towards", Towards(400), kCyan},
                                        std::tuple{"first step away", Away(400), kYellow},
                                        std::tuple{"the wait", Waiting(), kYellow}}) {
    ExpectPixels(png, {{354, 195, pane, "left pane"}, {404, 215, pane, "right pane"}}, what);
  }
}

// Which rays the sun block at (400, 40) shows.
enum class Look { kPlus, kCross };

// The sky's shade is passed in because the place of a missing ray must show the sky of that
// moment. Upright and diagonal rays are both checked, so a mix of the two looks fails.
void ExpectLook(const Png& png, Look look, const Rgb& sky, const std::string& where) {
  const bool plus = look == Look::kPlus;
  ExpectPixels(png,
               {
                   {412, 50, kYellow, "disc's centre"},
                   {412, 40, plus ? kYellow : sky, "upright ray's top"},
                   {424, 50, plus ? kYellow : sky, "level ray's right end"},
                   {404, 42, plus ? sky : kYellow, "diagonal ray's top left end"},
                   {420, 58, plus ? sky : kYellow, "diagonal ray's bottom right end"},
               },
               where);
}

TEST(CloudSunDrift, SunShowsNineDiagonalStepsThenElevenUpright) {
  struct Step {
    int x;
    Look look;
  };
  // x = 30 to 38 are the nine diagonal steps and 39 to 49 the eleven upright ones. The shots at 38
  // and 39, and at 49 and 50, lie on either side of the changes.
  for (const Step& s : {Step{30, Look::kCross}, Step{38, Look::kCross}, Step{39, Look::kPlus},
                        Step{49, Look::kPlus}, Step{50, Look::kCross}, Step{60, Look::kPlus}}) {
    ExpectLook(Towards(s.x), s.look, Sky(s.x > 50 ? s.x / 10 : 0), "x = " + std::to_string(s.x));
  }
}

TEST(CloudSunDrift, CloudIsPutAfterTheSun) {
  // At x = 380 the cloud block ends at column 423; the sun's level ray
  // (upright look at that step) reaches 424.
  const Png partly = Towards(380);
  // The block is 44 columns wide, 380 to 423, and its blank margins must hide the sun as well as
  // the cloud's own pixels do.
  EXPECT_EQ(CountColour(partly, kYellow, 0, 0, 423, 149), 0) << "expected the sun hidden to 423";
  EXPECT_EQ(partly.at(424, 50), kYellow) << "expected the ray's end beside the cloud";
  // The picture's sky pixels are compared too, so sun drawn over the cloud or showing through its
  // gaps would be a mismatch.
  EXPECT_EQ(CloudMismatches(partly, 380, Sky(38)), 0);

  const Png covered = Towards(400);
  EXPECT_EQ(CountColour(covered, kYellow, 0, 0, 639, 149), 0) << "expected the sun covered";
  EXPECT_EQ(CloudMismatches(covered, 400, Sky(40)), 0);
}

TEST(CloudSunDrift, CloudMovesOnePixelAStepAndLeavesNoTrail) {
  // Sky only from column `clear` to the picture's left edge, rows 38..64
  // around the block: the columns the cloud has passed over.
  struct Moment {
    std::string what;
    Png png;
    int x, shade, clear;
  };
  // On the way away the count starts at column 425, just right of the sun's last column 424,
  // because the grey sun is in view again behind the cloud and is not a trail.
  const std::vector<Moment> moments = {{"towards, x = 30", Towards(30), 30, 0, 0},
                                       {"towards, x = 31", Towards(31), 31, 0, 0},
                                       {"towards, x = 300", Towards(300), 300, 30, 0},
                                       {"away, x = 450", Away(450), 450, 40, 425}};
  for (const Moment& m : moments) {
    EXPECT_EQ(CloudMismatches(m.png, m.x, Sky(m.shade)), 0) << m.what;
    // The cloud is dark grey and the sun on the way away is light grey, so the sun doesn't disturb
    // this count.
    EXPECT_EQ(CountColour(m.png, kDarkGray, 0, 0, 639, 149), kCloudGreyPixels)
        << m.what << ": expected the cloud's grey pixels only";
    // The rows are 27. At x = 30 the area is 36 columns, 972 pixels; at x = 450 it is 456 - 425 =
    // 31 columns, 837 pixels.
    EXPECT_EQ(CountColour(m.png, Sky(m.shade), m.clear, 38, m.x + 5, 64), (m.x + 6 - m.clear) * 27)
        << m.what << ": expected sky only behind the picture";
  }
}

TEST(CloudSunDrift, GreySunShowsAgainFromBehindTheCloud) {
  const Png hidden = Away(400);
  EXPECT_EQ(CountColour(hidden, kLightGray, 0, 0, 639, 149), 0) << "expected the grey sun covered";
  EXPECT_EQ(CountColour(hidden, kYellow, 0, 0, 639, 149), 0) << "expected no yellow sun";

  // With the block at 410, columns 400 to 409 of the sun are uncovered, so its left part must show
  // while the cloud still hides the rest.
  const Png edge = Away(410);
  EXPECT_EQ(edge.at(405, 50), kLightGray) << "expected the grey disc's left part";
  EXPECT_EQ(CloudMismatches(edge, 410, Sky(40)), 0);

  // At 450 the block is wholly to the right of the sun. The ends of the rays must then show plain
  // sky, since the grey sun is a disc alone.
  const Png whole = Away(450);
  ExpectPixels(whole,
               {{412, 50, kLightGray, "disc's centre"},
                {404, 50, kLightGray, "disc's left part"},
                {412, 40, Sky(40), "no upright ray"},
                {404, 42, Sky(40), "no diagonal ray"},
                {424, 50, Sky(40), "no level ray"}},
               "away, x = 450");
  EXPECT_EQ(CountColour(whole, kYellow, 0, 0, 639, 149), 0);
}

TEST(CloudSunDrift, CloudRestsAtTheRightEdgeForTheLastFourSteps) {
  // 596 is the last x at which the 44-column block fits: 596 + 43 = 639. The steps after it must
  // keep the cloud there.
  const Png at596 = Away(596);
  EXPECT_EQ(CloudMismatches(at596, 596, Sky(40)), 0) << "expected the block's right edge at 639";
  // 597 is the first step past the edge and 600 the last. Comparing whole screens shows that
  // nothing else changes in those steps or when the wait begins.
  for (const auto& [what, png] : {std::pair{"x = 597", Away(597)}, std::pair{"x = 600", Away(600)},
                                  std::pair{"the wait", Waiting()}}) {
    EXPECT_EQ(Differences(png, at596, 0, 0, 639, 349), 0)
        << what << ": expected the x = 596 picture";
  }
}

}  // namespace
