// The traffic light cartoon. Under the instant profile the moments follow from
// the pauses: the red lamp from the start, dark from 1.5 s, green from 3 s,
// and at 4.5 s the drive, which then takes no time, and the end. The drive
// itself is watched on the period machine, where each block put takes time.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

constexpr long long kRedShot = 750;
constexpr long long kDarkShot = 2250;
constexpr long long kGreenShot = 3750;
constexpr long long kEnd = 4500000;

// The truck's block: taken at x = 28 from rows 328..453, 215 columns wide.
constexpr int kTakenAt = 28;
constexpr int kBlockTop = 328, kBlockBottom = 453;
constexpr int kBlockWidth = 215;
constexpr int kFirstPut = 30, kLastDrawn = 425;

constexpr int kRoadY = 441;

const Recording& Lights() {
  static const Recording recording = [] {
    std::vector<std::string> args = {"--profile", "instant"};
    for (const auto& a : ShotArgs({kRedShot, kDarkShot, kGreenShot})) args.push_back(a);
    return Record("trafficlight", args);
  }();
  return recording;
}

// The picture with the truck's block at x = `left`: the scene of the green
// phase, with each column the block has passed showing the block's first
// column (ground and road line), and the block itself at `left`.
Png TruckAt(const Png& scene, int left) {
  Png png = scene;
  const auto set = [&png](int x, int y, const Rgb& c) {
    const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 3;
    for (int k = 0; k < 3; ++k) png.rgb[i + k] = c[k];
  };
  for (int y = kBlockTop; y <= kBlockBottom; ++y) {
    for (int x = kTakenAt; x < left; ++x) set(x, y, scene.at(kTakenAt, y));
    for (int x = left; x < left + kBlockWidth; ++x) set(x, y, scene.at(x - left + kTakenAt, y));
  }
  return png;
}

// The block's left edge, from the load box's back, two columns into the
// block, the first black pixel of row 370.
int TruckLeft(const Png& png) {
  for (int x = 0; x < png.width; ++x) {
    if (png.at(x, 370) == kBlack) return x - 2;
  }
  return -1;
}

int AllDifferences(const Png& a, const Png& b) {
  return Differences(a, b, 0, 0, a.width - 1, a.height - 1);
}

TEST(TrafficLightRun, EndsByItselfInGraphicsModeAfterTheLights) {
  const Recording& r = Lights();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "expected no key read";

  const auto modes = r.trace.Of<ev::Mode>();
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.back().w, 640) << "expected graphics left on, got " << modes.back().line;
  EXPECT_EQ(modes.back().h, 480);
  EXPECT_EQ(modes.back().t_us, 0);
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].t_us, kEnd) << "expected the end right after three pauses of 1.5 s";
  EXPECT_EQ(ReadPng(r.dir + "/final.png").width, 640) << "expected the last picture in graphics";
}

TEST(TrafficLightScene, GroundIsLightGreyToTheEdges) {
  // The frame is light grey too, and the fill bounded by red covers it.
  const Png png = ReadShot(Lights(), kRedShot);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  EXPECT_EQ(CountColour(png, kLightGray, 0, 0, 639, 0), 639) << "top row but the pole";
  EXPECT_EQ(png.at(330, 0), kBlack) << "the pole reaches the top edge";
  EXPECT_EQ(CountColour(png, kLightGray, 0, 479, 639, 479), 640) << "bottom row";
  for (int x : {0, 639}) {
    EXPECT_EQ(CountColour(png, kLightGray, x, 0, x, 479), 479) << "column " << x << " but the road";
    EXPECT_EQ(png.at(x, kRoadY), kBlack) << "the road line reaches column " << x;
  }
  EXPECT_EQ(CountColour(png, kLightGray, 1, 1, 638, 100), 638 * 100 - 100)
      << "the sky but the pole";
}

TEST(TrafficLightScene, LowerLampRedThenDarkThenUpperLampGreen) {
  struct Phase {
    long long ms;
    Rgb lower, upper;
    const char* what;
  };
  for (const Phase& p :
       {Phase{kRedShot, kRed, kLightGray, "red"}, Phase{kDarkShot, kLightGray, kLightGray, "dark"},
        Phase{kGreenShot, kLightGray, kGreen, "green"}}) {
    SCOPED_TRACE(p.what);
    const Png png = ReadShot(Lights(), p.ms);
    ExpectPixels(png,
                 {{330, 180, p.lower, "lower lamp"},
                  {330, 167, p.lower, "lower lamp's top"},
                  {330, 140, p.upper, "upper lamp"},
                  {330, 153, p.upper, "upper lamp's bottom"},
                  {330, 160, kLightGray, "between the lamps"},
                  {330, 165, kBlack, "lower lamp's rim"},
                  {310, 160, kBlack, "housing"}},
                 p.what);
    // Lit colours only inside the lamp that shows them: no third lamp.
    const int red = CountColour(png, kRed, 0, 0, 639, 479);
    const int green = CountColour(png, kGreen, 0, 0, 639, 479);
    EXPECT_EQ(red, CountColour(png, kRed, 316, 166, 344, 194));
    EXPECT_EQ(green, CountColour(png, kGreen, 316, 126, 344, 154));
    EXPECT_EQ(red > 600, p.lower == kRed) << red << " red pixels";
    EXPECT_EQ(green > 600, p.upper == kGreen) << green << " green pixels";
  }
}

TEST(TrafficLightScene, TruckWithItsFillsAndTheCabWindowGrey) {
  ExpectPixels(ReadShot(Lights(), kGreenShot),
               {
                   {70, 420, kBlack, "rear wheel"},
                   {70, 437, kBlack, "rear wheel's bottom"},
                   {180, 420, kBlack, "front wheel"},
                   {180, 403, kBlack, "front wheel's top"},
                   {30, 370, kBlack, "load box's back"},
                   {100, 330, kBlack, "load box's top"},
                   {155, 360, kBlack, "wall between box and cab"},
                   {70, 370, kBrown, "load box"},
                   {35, 335, kBrown, "load box's top-left corner"},
                   {150, 415, kBrown, "load box's bottom-right corner"},
                   {70, 398, kBrown, "load box over the rear wheel"},
                   {165, 400, kBrown, "cab below the sill"},
                   {238, 385, kBrown, "cab's front corner"},
                   {167, 389, kBrown, "cab above the door handle"},
                   {167, 390, kBlack, "door handle"},
                   {167, 391, kBlack, "door handle's second row"},
                   {167, 392, kBrown, "cab below the door handle"},
                   {170, 375, kLightGray, "cab window"},
                   {200, 370, kLightGray, "cab window under the windscreen"},
                   {200, 345, kLightGray, "ground above the windscreen"},
                   {245, 400, kLightGray, "ground before the cab"},
                   {29, 370, kLightGray, "ground behind the truck"},
                   {320, kRoadY, kBlack, "road line"},
                   {320, kRoadY - 1, kLightGray, "ground above the road"},
                   {320, kRoadY + 1, kLightGray, "ground below the road"},
               },
               "the truck");
}

TEST(TrafficLightDrive, TruckEndsAtTheRightEdgeWithTheRoadWhole) {
  const Png scene = ReadShot(Lights(), kGreenShot);
  const Png last = ReadPng(Lights().dir + "/final.png");
  EXPECT_EQ(AllDifferences(last, TruckAt(scene, kLastDrawn)), 0)
      << "expected the green-phase scene with the truck's block at x = 425 and ground behind";
  // The 204 puts that would pass column 639 draw nothing: the truck is not
  // cut off at the edge.
  ExpectPixels(last,
               {{426, 370, kLightGray, "ground behind the truck"},
                {427, 370, kBlack, "load box's back"},
                {637, 400, kBlack, "cab's front"},
                {639, 400, kLightGray, "ground before the cab"}},
               "the last picture");
  EXPECT_EQ(CountColour(last, kBlack, 0, kRoadY, 639, kRoadY), 640) << "the road line whole";
}

TEST(TrafficLightDrive, OnThePeriodMachineTheTruckIsSeenDrivingWithoutATrail) {
  const Recording plain = Record("trafficlight", {});
  ASSERT_EQ(plain.exit_code, 0) << plain.out;
  const auto exits = plain.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  const long long end = exits[0].t_us;

  // Every 50 ms from the end of the pauses to the end of the run.
  std::vector<long long> shots;
  for (long long ms = kEnd / 1000; ms * 1000 <= end; ms += 50) shots.push_back(ms);
  const Recording r = Record("trafficlight", ShotArgs(shots));
  ASSERT_EQ(r.exit_code, 0) << r.out;

  const Png scene = ReadShot(Lights(), kGreenShot);
  int previous = kTakenAt;
  std::set<int> between;
  for (long long ms : shots) {
    const Png png = ReadShot(r, ms);
    const int left = TruckLeft(png);
    ASSERT_TRUE(left == kTakenAt || (left >= kFirstPut && left <= kLastDrawn))
        << "at " << ms << " ms the truck's block is at x = " << left;
    ASSERT_GE(left, previous) << "at " << ms << " ms the truck went back";
    EXPECT_EQ(AllDifferences(png, TruckAt(scene, left)), 0)
        << "at " << ms << " ms: expected the scene with the truck at x = " << left;
    if (left > kFirstPut && left < kLastDrawn) between.insert(left);
    previous = left;
  }
  EXPECT_GE(between.size(), 10u) << "expected a drive to watch, not a jump";
  EXPECT_EQ(AllDifferences(ReadPng(r.dir + "/final.png"), TruckAt(scene, kLastDrawn)), 0)
      << "expected the same last picture as without drawing costs";
}

}  // namespace
