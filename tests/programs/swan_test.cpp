// The swan cartoon, recorded once headless under the instant profile, where
// every moment follows from the pauses: the scene from the start, the swan
// painted and the first glide step at 0.2 s, step k shown from
// 0.2 s + (k - 1) x 0.7 s for 0.7 s, the last step from 210.2 s, the half
// minute still from 210.9 s, and the repaint and the return to text mode at
// 240.9 s.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

constexpr long long kSceneShot = 100;
constexpr int kSwanTop = 200, kSwanBottom = 280;  // rows of the saved block
constexpr int kBlockWidth = 101;
constexpr long long kStillShot = 225900;  // in the half minute after the glide
constexpr long long kGraphicsEnd = 240900000;

// The middle of glide step k (1..301), whose block has its left edge at 99 + k.
long long StepShot(int k) {
  return 200 + (k - 1) * 700LL + 350;
}

constexpr int kSteps[] = {1, 2, 151, 301};

const Recording& Swan() {
  static const Recording recording = [] {
    std::vector<long long> shots = {kSceneShot, kStillShot};
    for (int k : kSteps) shots.push_back(StepShot(k));
    std::vector<std::string> args = {"--profile", "instant"};
    for (const auto& a : ShotArgs(shots)) args.push_back(a);
    return Record("swan", args);
  }();
  return recording;
}

// Light red only in the frame's top row and left column: the sky bar covers
// the rest of the frame, and the hills, which reach past the left edge, cover
// the left column from row 108 down (the left hills' outline meets column 0
// at 200 - 100 x sqrt(1 - (80 / 200)^2) = 108.3).
void ExpectOnlyTopRowAndLeftColumnOfTheFrame(const Png& png, const std::string& where) {
  EXPECT_EQ(CountColour(png, kLightRed, 0, 0, 639, 0), 640) << where << ": top row";
  EXPECT_EQ(CountColour(png, kLightRed, 0, 0, 0, 105), 106)
      << where << ": left column above the hills";
  EXPECT_EQ(CountColour(png, kLightGreen, 0, 111, 0, 349), 239)
      << where << ": left column in the hills";
  EXPECT_EQ(CountColour(png, kLightRed, 1, 1, 639, 349), 0) << where << ": light red elsewhere";
}

// The picture with the swan's block at `left`: the scene outside the block,
// and inside it the block as the first step showed it.
int DifferencesFromSwanAt(const Png& png, const Png& scene, const Png& first, int left) {
  int differ = 0;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const bool in_block =
          y >= kSwanTop && y <= kSwanBottom && x >= left && x < left + kBlockWidth;
      const Rgb want = in_block ? first.at(x - left + 100, y) : scene.at(x, y);
      differ += png.at(x, y) != want;
    }
  }
  return differ;
}

TEST(SwanRun, GraphicsFromTheStartToTextModeAtFourMinutesWithoutAKey) {
  const Recording& r = Swan();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "expected no key read";

  std::vector<Timed<ev::Mode>> graphics, text;
  for (const auto& mode : r.trace.Of<ev::Mode>()) {
    (mode.text ? text : graphics).push_back(mode);
  }
  ASSERT_EQ(graphics.size(), 1u);
  EXPECT_EQ(graphics[0].w, 640);
  EXPECT_EQ(graphics[0].h, 350);
  EXPECT_EQ(graphics[0].t_us, 0);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back().t_us, kGraphicsEnd) << "expected text mode after 0.2 + 210.7 + 30 s";
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].t_us, kGraphicsEnd);
  EXPECT_EQ(ReadPng(r.dir + "/final.png").width, 720) << "expected the text screen at the end";
}

TEST(SwanScene, SkyHillsSunAndLake) {
  const Png png = ReadShot(Swan(), kSceneShot);
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  ExpectPixels(png,
               {
                   {1, 1, kLightCyan, "sky's top-left corner"},
                   {639, 1, kLightCyan, "sky over the frame's right side"},
                   {320, 50, kLightCyan, "sky"},
                   {80, 100, kLightGreen, "left hump's top"},
                   {80, 99, kLightCyan, "sky above the left hump"},
                   {280, 100, kLightGreen, "middle hump's top"},
                   {280, 99, kLightCyan, "sky above the middle hump"},
                   {480, 100, kLightGreen, "right hump's top"},
                   {480, 99, kLightCyan, "sky above the right hump"},
                   {180, 108, kLightCyan, "sky between two humps"},
                   {180, 120, kLightGreen, "where two humps meet"},
                   {639, 300, kLightGreen, "hill at the right edge"},
                   {320, 349, kLightGreen, "hill over the frame's bottom side"},
                   {580, 50, kYellow, "sun's centre"},
                   {604, 50, kYellow, "sun's right rim"},
                   {607, 50, kLightCyan, "sky right of the sun"},
                   {580, 33, kYellow, "sun's top, 18 rows up"},
                   {580, 29, kLightCyan, "sky above the sun (the radius shrunk for the aspect)"},
                   {580, 67, kYellow, "sun's bottom"},
                   {580, 71, kLightCyan, "sky below the sun"},
                   {300, 245, kBlue, "lake's centre"},
                   {75, 245, kBlue, "lake's left end"},
                   {65, 245, kLightGreen, "hill left of the lake"},
                   {525, 245, kBlue, "lake's right end"},
                   {535, 245, kLightGreen, "hill right of the lake"},
                   {300, 150, kBlue, "lake's top"},
                   {300, 140, kLightGreen, "hill above the lake"},
                   {300, 344, kBlue, "lake's bottom"},
                   {300, 347, kLightGreen, "hill below the lake"},
               },
               "the scene");
  EXPECT_EQ(CountColour(png, kWhite, 0, 0, 639, 349), 0) << "expected no swan before 0.2 s";
}

TEST(SwanScene, OnlyTheFramesTopRowAndLeftColumnEverShow) {
  ExpectOnlyTopRowAndLeftColumnOfTheFrame(ReadShot(Swan(), kSceneShot), "the scene");
  for (int k : kSteps) {
    ExpectOnlyTopRowAndLeftColumnOfTheFrame(ReadShot(Swan(), StepShot(k)),
                                            "glide step " + std::to_string(k));
  }
  ExpectOnlyTopRowAndLeftColumnOfTheFrame(ReadShot(Swan(), kStillShot), "after the glide");
}

TEST(SwanGlide, FirstStepShowsTheSwanWherePainted) {
  ExpectPixels(ReadShot(Swan(), StepShot(1)),
               {
                   {146, 260, kWhite, "body's centre"},
                   {112, 260, kWhite, "body's left end"},
                   {108, 260, kBlue, "lake left of the body"},
                   {180, 260, kWhite, "body's right end"},
                   {146, 272, kWhite, "body's bottom"},
                   {146, 278, kBlue, "lake below the body"},
                   {177, 235, kWhite, "neck"},
                   {173, 235, kBlue, "lake left of the neck"},
                   {181, 235, kBlue, "lake right of the neck"},
                   {178, 210, kBlack, "eye"},
                   {172, 210, kWhite, "head"},
                   {178, 205, kWhite, "top of the head"},
                   {178, 202, kBlue, "lake above the head"},
                   {190, 215, kWhite, "beak's tip"},
                   {194, 215, kBlue, "lake before the beak"},
                   {100, 240, kBlue, "block's first column"},
               },
               "glide step 1");
}

TEST(SwanGlide, EachStepMovesTheSwanOnePixelWithoutATrail) {
  const Png scene = ReadShot(Swan(), kSceneShot);
  const Png first = ReadShot(Swan(), StepShot(1));
  for (int k : kSteps) {
    const int left = 99 + k;
    EXPECT_EQ(DifferencesFromSwanAt(ReadShot(Swan(), StepShot(k)), scene, first, left), 0)
        << "expected step " << k << " to show the scene with the swan's block at x = " << left;
  }
  const Png last = ReadShot(Swan(), StepShot(301));
  EXPECT_EQ(last.at(446, 260), kWhite) << "expected the body centred at x = 446 at the last step";
  EXPECT_EQ(Differences(last, ReadShot(Swan(), kStillShot), 0, 0, 639, 349), 0)
      << "expected the swan still at x = 400 in the half minute after the glide";
}

TEST(SwanEnd, RepaintLeavesTheSceneWithoutTheSwanBeforeGraphicsEnd) {
  // On the period machine the repaint takes time: the run is cut off a
  // microsecond before the return to text mode.
  const Recording plain = Record("swan", {});
  ASSERT_EQ(plain.exit_code, 0) << plain.out;
  const auto modes = plain.trace.Of<ev::Mode>();
  ASSERT_FALSE(modes.empty());
  const long long end = modes.back().t_us;
  ASSERT_GT(end, kGraphicsEnd) << "expected the period machine slower than the pauses alone";

  char until[32];
  std::snprintf(until, sizeof until, "%lld.%03lldms", (end - 1) / 1000, (end - 1) % 1000);
  const Recording cut = Record("swan", {"--until", until});
  EXPECT_EQ(cut.exit_code, 124);
  const Png png = ReadPng(cut.dir + "/final.png");
  ASSERT_EQ(png.width, 640) << "expected graphics still on";
  EXPECT_EQ(Differences(png, ReadShot(Swan(), kSceneShot), 0, 0, 639, 349), 0)
      << "expected the scene as first painted, the frame's top row and left column with it";
}

}  // namespace
