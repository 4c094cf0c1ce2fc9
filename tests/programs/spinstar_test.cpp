// The spinstar cartoon recorded headless. Under the instant profile drawing
// costs nothing, so frame n is drawn at (n - 1) x 200 ms and stays on view for
// its 200 ms pause; the frames' facts below follow from the star's rules:
// angle n in frame n, the centre starting at (320, 240) and stepping (-4, -4),
// point lengths 100 + Pulse, the circle in colour (angle div 45) mod 16.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

constexpr long long kFrameMs = 200;
// During frame 721's pause, once the circle's 16 colours have come round.
constexpr long long kKeyMs = 144050;
constexpr int kLastFrame = 721;

long long MidFrameMs(int frame) {
  return (frame - 1) * kFrameMs + kFrameMs / 2;
}

// The centre and the circle's colour of a frame. x runs from 320 down to 128
// (frame 48), then between 128 and 512 and back every 192 frames; y runs down
// to 128 (frame 28), then between 128 and 352 and back every 112 frames.
struct StarFrame {
  int frame;
  int x, y;
  Rgb circle;
  const char* what;
};

const std::vector<StarFrame>& Frames() {
  static const std::vector<StarFrame> frames = {
      {1, 316, 236, kBlack, "first frame, colour 0"},
      {30, 200, 136, kBlack, "frame 30"},
      {44, 144, 192, kBlack, "last frame of colour 0"},
      {45, 140, 196, kBlue, "first frame of colour 1"},
      {47, 132, 204, kBlue, "before the left bound is passed"},
      {48, 128, 208, kBlue, "left bound passed"},
      {49, 132, 212, kBlue, "turned back"},
      {89, 292, 332, kBlue, "last frame of colour 1"},
      {90, 296, 328, kGreen, "first frame of colour 2"},
      {360, 416, 144, kDarkGray, "a whole turn: colour 8, the angle counts on"},
      {675, 332, 228, kWhite, "first frame of colour 15"},
      {720, 512, 208, kBlack, "colour 16 shown as 0"},
  };
  return frames;
}

const Recording& Spinstar() {
  static const Recording r = [] {
    std::vector<long long> shots;
    for (const StarFrame& f : Frames()) shots.push_back(MidFrameMs(f.frame));
    shots.push_back(MidFrameMs(kLastFrame));
    std::vector<std::string> args = {"--profile", "instant", "--keys",
                                     std::to_string(kKeyMs) + "ms:Space"};
    for (const std::string& a : ShotArgs(shots)) args.push_back(a);
    return Record("spinstar", args);
  }();
  return r;
}

Png ShotOfFrame(int frame) {
  return ReadShot(Spinstar(), MidFrameMs(frame));
}

const StarFrame& FrameFacts(int frame) {
  for (const StarFrame& f : Frames()) {
    if (f.frame == frame) return f;
  }
  throw std::runtime_error("no facts for frame " + std::to_string(frame));
}

TEST(SpinstarRun, DetectsVgaHiAndEndsAfterThePauseOfTheKeysFrameLeavingItUnread) {
  const Recording& r = Spinstar();
  EXPECT_EQ(r.exit_code, 0) << "stdout: " << r.out;
  EXPECT_EQ(r.out, "");

  const auto modes = r.trace.Of<ev::Mode>();
  ASSERT_EQ(modes.size(), 2u) << "expected the start's text mode, then graphics only";
  EXPECT_EQ(modes[1].w, 640);
  EXPECT_EQ(modes[1].h, 480);
  EXPECT_EQ(modes[1].pages, 1);
  EXPECT_EQ(modes[1].t_us, 0);
  const auto bk = r.trace.Of<ev::BkColor>();
  ASSERT_EQ(bk.size(), 1u);
  EXPECT_EQ(bk[0].color, 0);
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "the key is polled, never waited for";

  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].t_us, kLastFrame * kFrameMs * 1000) << "expected the end of frame 721";
  EXPECT_EQ(exits[0].keys_left, 1) << "expected the key left in the buffer";
}

TEST(SpinstarRun, LastFrameStaysOnTheScreen) {
  const Png final_png = ReadPng(Spinstar().dir + "/final.png");
  ASSERT_EQ(final_png.width, 640);
  ASSERT_EQ(final_png.height, 480);
  EXPECT_EQ(Differences(final_png, ShotOfFrame(kLastFrame), 0, 0, 639, 479), 0)
      << "expected frame 721 on the screen at the end";
  EXPECT_GT(CountColour(final_png, kBlue, 0, 0, 639, 479), 0) << "expected the star";
}

TEST(SpinstarFrames, FirstFrameHasItsEightPointsAroundABlackCircle) {
  const Png png = ShotOfFrame(1);
  // Main points at 1, 91, 181 and 271 degrees, 101 long; intermediate points
  // 45 degrees on, 100 long. Each tip is blue, the pixel one further out black.
  ExpectPixels(png,
               {
                   {417, 238, kBlue, "main tip at 1 degree"},
                   {418, 238, kBlack, "beyond it"},
                   {314, 337, kBlue, "main tip at 91 degrees"},
                   {314, 338, kBlack, "beyond it"},
                   {215, 234, kBlue, "main tip at 181 degrees"},
                   {214, 234, kBlack, "beyond it"},
                   {318, 135, kBlue, "main tip at 271 degrees"},
                   {318, 134, kBlack, "beyond it"},
                   {385, 308, kBlue, "intermediate tip at 46 degrees"},
                   {386, 309, kBlack, "beyond it"},
                   {244, 305, kBlue, "intermediate tip at 136 degrees"},
                   {243, 306, kBlack, "beyond it"},
                   {247, 164, kBlue, "intermediate tip at 226 degrees"},
                   {246, 163, kBlack, "beyond it"},
                   {388, 167, kBlue, "intermediate tip at 316 degrees"},
                   {389, 166, kBlack, "beyond it"},
                   // The V's ends, 20 pixels from the centre across each point.
                   {316, 256, kBlue, "base of the points at 1 and 181 degrees"},
                   {316, 216, kBlue, "base of the points at 1 and 181 degrees"},
                   {296, 236, kBlue, "base of the points at 91 and 271 degrees"},
                   {336, 236, kBlue, "base of the points at 91 and 271 degrees"},
                   {302, 250, kBlue, "base of the points at 46 and 226 degrees"},
                   {330, 222, kBlue, "base of the points at 46 and 226 degrees"},
                   {302, 222, kBlue, "base of the points at 136 and 316 degrees"},
                   {330, 250, kBlue, "base of the points at 136 and 316 degrees"},
               },
               "frame 1");
  // No line comes nearer the centre than 19 pixels, and the circle is black.
  EXPECT_EQ(CountColour(png, kBlack, 316 - 13, 236 - 13, 316 + 13, 236 + 13), 27 * 27);
  EXPECT_EQ(CountColour(png, kBlack, 0, 0, 639, 479) + CountColour(png, kBlue, 0, 0, 639, 479),
            640 * 480)
      << "expected only black and blue";
}

TEST(SpinstarFrames, CircleAtTheCentreTakesTheNextColourEvery45Frames) {
  for (const StarFrame& f : Frames()) {
    const std::string where = "frame " + std::to_string(f.frame) + ", " + f.what;
    ExpectPixels(ShotOfFrame(f.frame),
                 {
                     {f.x - 10, f.y, f.circle, "circle's left"},
                     {f.x + 10, f.y, f.circle, "circle's right"},
                     {f.x, f.y - 10, f.circle, "circle's top"},
                     {f.x, f.y + 10, f.circle, "circle's bottom"},
                     {f.x, f.y, kBlack, "centre"},
                 },
                 where);
  }
}

TEST(SpinstarFrames, CentreTurnsBackOnTheFrameAfterPassingTheLeftBound) {
  // Frame 48 reaches 128; kept going, frame 49 would have its centre at 124.
  const StarFrame& turned = FrameFacts(49);
  ExpectPixels(ShotOfFrame(49),
               {
                   {turned.x - 10, turned.y, kBlue, "circle's left at x 122"},
                   {124 - 10, turned.y, kBlack, "no circle's left at x 114"},
               },
               "frame 49");
}

TEST(SpinstarFrames, TipsOnHalfPixelsRoundByTheProgramsOwnPi) {
  // Frame 30: points 115 long. At 210 and 300 degrees a tip lies half a pixel
  // from the centre's row or column with the true pi; 3.1415926 turns it a
  // little less, so it rounds towards the centre.
  const StarFrame& f = FrameFacts(30);
  ExpectPixels(ShotOfFrame(30),
               {
                   {f.x - 100, f.y - 57, kBlue, "tip at 210 degrees"},
                   {f.x - 100, f.y - 58, kBlack, "where the true pi puts it"},
                   {f.x + 57, f.y - 100, kBlue, "tip at 300 degrees"},
                   {f.x + 58, f.y - 100, kBlack, "where the true pi puts it"},
               },
               "frame 30");
}

// Under the default profile clearing the screen takes time, and it is the
// screen on view: a retrace now and then shows it blank between frames.
TEST(SpinstarPeriod, TheStarFlickersAsTheVisibleScreenIsCleared) {
  std::vector<long long> shots;
  for (int n = 6; n < 66; ++n) shots.push_back(n * 1000 / 60 + 8);
  std::vector<std::string> args = {"--keys", "1200ms:Space"};
  for (const std::string& a : ShotArgs(shots)) args.push_back(a);
  const Recording r = Record("spinstar", args);
  ASSERT_EQ(r.exit_code, 0) << "stdout: " << r.out;
  EXPECT_TRUE(r.trace.Of<ev::VisualPage>().empty()) << "expected no page switch";

  int blank = 0, starred = 0;
  for (long long ms : shots) {
    const int blue = CountColour(ReadShot(r, ms), kBlue, 0, 0, 639, 479);
    blank += blue == 0;
    starred += blue > 0;
  }
  EXPECT_GT(blank, 0) << "expected the cleared screen in some of " << shots.size() << " retraces";
  EXPECT_GT(starred, blank) << "expected the star in most retraces";
}

}  // namespace
