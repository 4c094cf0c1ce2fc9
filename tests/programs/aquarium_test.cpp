// The aquarium recorded headless under the default machine profile, where the
// drawing alone paces the swim: every pass of the swim (bowl, stand, fish
// erased, moved and drawn, a look for a key) costs the same time. A swim left
// alone runs 2 + 98 x 378 passes; its length gives that time, and a key
// pressed in the middle of pass n's time ends the swim after pass n, leaving
// the fish where pass n put it for the closing waits' pictures.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

// The fish's anchor row and its tail tips' row.
constexpr int kAnchorY = 210;
constexpr int kTailTipY = kAnchorY - 70;

// Two passes that turn the fish, then 98 laps of 378 passes.
constexpr long long kUnattendedPasses = 2 + 98 * 378;

long long GraphicsStart(const Recording& r) {
  const auto graphics = GraphicsModes(r.trace);
  return graphics.empty() ? -1 : graphics[0].t_us;
}

// Left alone; the closing line input is given a letter, which it echoes, then
// Enter, and the closing key wait a letter.
const Recording& Unattended() {
  static const Recording r = Record("aquarium", {"--keys", "wait:a,wait:Enter,wait:b"});
  return r;
}

// How long one pass of the swim takes.
double PassUs() {
  const auto waits = Unattended().trace.Of<ev::Wait>();
  if (waits.empty()) return 0;
  return static_cast<double>(waits[0].t_us - GraphicsStart(Unattended())) / kUnattendedPasses;
}

std::string MsText(double us) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3fms", us / 1000);
  return text;
}

// A swim ended by a key in the middle of pass n, its closing waits answered.
const Recording& StoppedAfterPass(int n) {
  static std::map<int, Recording> stopped;
  auto it = stopped.find(n);
  if (it == stopped.end()) {
    const double at = GraphicsStart(Unattended()) + (n - 0.5) * PassUs();
    it = stopped.emplace(n, Record("aquarium", {"--keys", MsText(at) + ":Space,wait:Enter,wait:x"}))
             .first;
  }
  return it->second;
}

struct FishView {
  int x;
  bool facingRight;
};

// The one fish on view: the body's ends on the anchor's row lie 80 columns
// either side of the anchor, and one tail tip 125 columns behind it.
std::optional<FishView> FishOnView(const Png& png) {
  int left = -1, right = -1;
  for (int x = 0; x < png.width; ++x) {
    if (png.at(x, kAnchorY) != kYellow) continue;
    if (left < 0) left = x;
    right = x;
  }
  if (left < 0 || right - left != 160) return std::nullopt;
  const int x = left + 80;
  const bool tail_left = png.at(x - 125, kTailTipY) == kYellow;
  const bool tail_right = png.at(x + 125, kTailTipY) == kYellow;
  if (tail_left == tail_right) return std::nullopt;
  return FishView{x, tail_left};
}

std::string Describe(const FishView& fish) {
  return "x " + std::to_string(fish.x) + (fish.facingRight ? " facing right" : " facing left");
}

// The fish's outline is all the yellow there is: nothing left behind where
// it was before.
void ExpectOnlyTheFishIsYellow(const Png& png, const FishView& fish) {
  const int x1 = fish.facingRight ? fish.x - 125 : fish.x - 80;
  const int x2 = fish.facingRight ? fish.x + 80 : fish.x + 125;
  const int all = CountColour(png, kYellow, 0, 0, png.width - 1, png.height - 1);
  EXPECT_EQ(all, CountColour(png, kYellow, x1, kAnchorY - 70, x2, kAnchorY + 70))
      << "yellow outside the fish at " << Describe(fish);
}

TEST(AquariumSwim, EndsByItselfAfterAboutFourMinutesWithTheFishSettingOffRight) {
  const Recording& r = Unattended();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_FALSE(waits.empty()) << "expected the swim to end and the closing waits to begin";
  const long long swim = waits[0].t_us - GraphicsStart(r);
  EXPECT_GT(swim, 3 * 60 * 1000000LL) << "swim of " << swim << " us";
  EXPECT_LT(swim, 5 * 60 * 1000000LL) << "swim of " << swim << " us";

  const Png png = ReadPng(r.dir + "/wait-1.png");
  const auto fish = FishOnView(png);
  ASSERT_TRUE(fish) << "expected one fish on view as the swim ended";
  EXPECT_EQ(fish->x, 201);
  EXPECT_TRUE(fish->facingRight);
  ExpectOnlyTheFishIsYellow(png, *fish);
}

TEST(AquariumSwim, ClosingWaitsTakeALineEndedByEnterThenAnyKeyInGraphicsMode) {
  const Recording& r = Unattended();
  const auto waits = r.trace.Of<ev::Wait>();
  const auto keys = r.trace.Of<ev::Key>();
  ASSERT_EQ(waits.size(), 3u) << "expected the line input to wait again after the letter";
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].ascii, 'a');
  EXPECT_GE(waits[1].t_us, keys[0].t_us) << "the line input waits on after the letter";
  EXPECT_EQ(keys[1].ascii, 13);
  EXPECT_GE(waits[2].t_us, keys[1].t_us) << "the key wait begins after Enter";
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].t_us, keys[2].t_us) << "expected the end on the last key";
  EXPECT_EQ(exits[0].code, 0);

  const auto modes = r.trace.Of<ev::Mode>();
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.back().w, 640) << "expected graphics mode to the end";
  EXPECT_EQ(modes.back().h, 480);
  EXPECT_EQ(
      Differences(ReadPng(r.dir + "/wait-1.png"), ReadPng(r.dir + "/final.png"), 0, 0, 639, 479), 0)
      << "expected the last picture of the swim on view to the end";
}

TEST(AquariumTank, BowlWithItsFlatTopOnTheStand) {
  const Png png = ReadPng(Unattended().dir + "/wait-1.png");
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 480);
  ExpectPixels(png,
               {
                   {50, 180, kMagenta, "bowl's leftmost point"},
                   {570, 180, kMagenta, "bowl's rightmost point"},
                   {49, 180, kBlack, "outside the bowl on the left"},
                   {571, 180, kBlack, "outside the bowl on the right"},
                   {310, 1, kMagenta, "flat top"},
                   {500, 1, kMagenta, "flat top's right end"},
                   {502, 1, kBlack, "right of the flat top"},
                   {310, 0, kBlack, "above the flat top"},
                   {310, 2, kBlack, "below the flat top"},
                   {310, 439, kBlack, "inside the bowl above its lowest point"},
                   {310, 440, kRed, "bowl's lowest point under the stand's top edge"},
                   {125, 440, kRed, "stand's top left corner"},
                   {500, 440, kRed, "stand's top right corner"},
                   {125, 479, kRed, "stand's left edge"},
                   {500, 479, kRed, "stand's right edge"},
                   {124, 460, kBlack, "left of the stand"},
                   {501, 460, kBlack, "right of the stand"},
                   {126, 441, kGreen, "stand's fill, top left"},
                   {499, 479, kGreen, "stand's fill, bottom right"},
                   {325, 460, kGreen, "stand's fill"},
               },
               "the tank as the swim ended");
}

TEST(AquariumFish, TurnsTwiceOnTheSpotThenSwimsBetweenTheBounds) {
  struct Case {
    int pass;
    int x;
    bool facingRight;
  };
  for (const Case& c :
       {Case{1, 199, false}, Case{2, 201, true}, Case{3, 202, true}, Case{190, 389, true},
        Case{191, 388, false}, Case{379, 200, false}, Case{380, 201, true}}) {
    SCOPED_TRACE("after pass " + std::to_string(c.pass));
    const Recording& r = StoppedAfterPass(c.pass);
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const Png png = ReadPng(r.dir + "/wait-1.png");
    const auto fish = FishOnView(png);
    ASSERT_TRUE(fish) << "expected one fish on view";
    const FishView want{c.x, c.facingRight};
    EXPECT_EQ(Describe(*fish), Describe(want));
    ExpectOnlyTheFishIsYellow(png, *fish);
  }
}

TEST(AquariumFish, PupilBelowTheEyesCentreFacingRightAboveItFacingLeft) {
  // The eye's centre is 20 rows above the anchor; the pupil, a circle of
  // radius 3, 33 columns ahead of the anchor and 2 rows below or above it.
  const int eye_y = kAnchorY - 20;
  const Png right = ReadPng(StoppedAfterPass(2).dir + "/wait-1.png");
  ExpectPixels(right,
               {
                   {201 + 33, eye_y - 1, kYellow, "pupil's top, 3 rows above its centre"},
                   {201 + 33, eye_y + 1, kBlack, "inside the pupil"},
                   {201 + 33, eye_y + 5, kYellow, "pupil's bottom, 3 rows below its centre"},
               },
               "fish at x 201 facing right");
  const Png left = ReadPng(StoppedAfterPass(1).dir + "/wait-1.png");
  ExpectPixels(left,
               {
                   {199 - 33, eye_y - 1, kBlack, "inside the pupil"},
                   {199 - 33, eye_y + 1, kYellow, "pupil's bottom, 3 rows below its centre"},
                   {199 - 33, eye_y - 5, kYellow, "pupil's top, 3 rows above its centre"},
               },
               "fish at x 199 facing left");
}

TEST(AquariumFish, FirstMoveErasesTheFishFirstDrawnAtX150FacingRight) {
  // The first pass repaints the bowl and then erases the fish drawn at start,
  // whose tail, reaching x 25, crosses the bowl's left side: the erasing cuts
  // it out of the bowl until the next pass repaints it. The fish after the
  // first pass reaches no further left than x 119.
  const Png first = ReadPng(StoppedAfterPass(1).dir + "/wait-1.png");
  const Png later = ReadPng(StoppedAfterPass(3).dir + "/wait-1.png");
  const int cut =
      CountColour(later, kMagenta, 0, 0, 75, 479) - CountColour(first, kMagenta, 0, 0, 75, 479);
  EXPECT_GT(cut, 0) << "expected the erased tail to cut the bowl's left side";
  EXPECT_EQ(Differences(first, later, 0, 0, 75, 479), cut)
      << "expected only the cut bowl pixels to differ left of x 76";
  EXPECT_EQ(CountColour(first, kYellow, 0, 0, 118, 479), 0)
      << "expected the fish drawn at start erased";
}

TEST(AquariumSwim, AKeyEndsTheSwimAndIsReadSoTheClosingWaitsWaitOn) {
  // An extended key comes as two halves: both must be read.
  for (const char* key : {"Enter", "Right", "Space"}) {
    SCOPED_TRACE(key);
    const Recording r =
        Record("aquarium", {"--keys", std::string("2s:") + key + ",wait:Enter,wait:x"});
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const auto waits = r.trace.Of<ev::Wait>();
    ASSERT_EQ(waits.size(), 2u) << "expected the line input and the key wait both to wait";
    EXPECT_GE(waits[0].t_us, 2000000);
    EXPECT_LT(waits[0].t_us, 2000000 + 2 * PassUs()) << "expected the swim ended within a pass";
    const auto exits = r.trace.Of<ev::Exit>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].t_us, waits[1].t_us + 1000000) << "expected the end on the key 'x'";
    EXPECT_TRUE(FishOnView(ReadPng(r.dir + "/wait-1.png"))) << "expected the fish on view";
  }
}

}  // namespace
