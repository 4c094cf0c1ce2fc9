// The villages cartoon recorded headless: what the viewer sees at named
// frames, how the animation ends, and the names without the font file.
//
// Most checks run under the instant profile, where painting costs no time and
// a frame stays on view for exactly the pause; which frame is on view when is
// read from the trace's page switches, never assumed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

namespace fs = std::filesystem;

// When each frame came into view: element k - 2 is the time of the page
// switch that showed frame k (frame 1 is painted but never shown, and frame 2
// is the first to be shown on page 1).
std::vector<long long> FrameShowTimes(const Recording& r) {
  std::vector<long long> times;
  for (const auto& shown : r.trace.Of<ev::VisualPage>()) {
    // Switches to page 0 before the first switch to page 1 show no painted frame, so they are
    // dropped. After that each switch counts, whichever page it names: pages 0, 1, 0, 1 give the
    // times of frames 2, 3 and 4.
    if (times.empty() && shown.page != 1) continue;
    times.push_back(shown.t_us);
  }
  return times;
}

// The shot time (whole ms) in the middle of frame k's time on view.
long long MidFrameMs(const std::vector<long long>& show, int k) {
  // Frame k leaves the view when frame k + 1 is shown, so the middle lies between two neighbouring
  // elements. Switches at 100000 and 150000 us give a shot at 125 ms. The last frame shown has no
  // successor, and at() throws for it.
  return (show.at(k - 2) + show.at(k - 1)) / 2 / 1000;
}

std::string Ms(long long ms) {
  return std::to_string(ms) + "ms";
}

std::string DriverFile() {
  // The macro must be a string literal, since it is joined to the file name at compile time.
  return CARTOONS_BIN_DIR "/vga16.drv";
}
class VillagesTest : public ::testing::Test {
 protected:
  // No keys, instant profile: all 500 frames, then the wait, answered with
  // Enter by the recorder.
  static const Recording& Plain() {
    // A function's static is set on the first call only, so the tests of one process share a
    // single recording and must not change its directory.
    static const Recording r = Record("villages", {"--profile", "instant"});
    return r;
  }

  static const std::vector<int>& ShotFrames() {
    // Frames 100 and 116 are one rain period apart, 100 and 102 share the sun's parity and 101
    // breaks both. Frame 110 adds another rain phase, and frame 2 is the first one shown. A test
    // can ask ShotOfFrame only for frames listed here.
    static const std::vector<int> frames = {2, 100, 101, 102, 110, 116};
    return frames;
  }

  // Shots in the middle of the frames of ShotFrames, timed from Plain's trace.
  static const Recording& Shots() {
    static const Recording r = [] {
      // The times come from one run and are used to place shots in another, which relies on both
      // runs switching pages at the same moments.
      const auto show = FrameShowTimes(Plain());
      std::vector<std::string> args = {"--profile", "instant"};
      for (int k : ShotFrames()) {
        // The times cover frames 2 to size + 1, and a midpoint also needs the next switch, so
        // frame size is the last that can be used. With 499 times that is frame 499. A frame
        // beyond it is skipped here, so that a run that stopped early still gives the shots it
        // can.
        if (static_cast<std::size_t>(k) >= show.size() + 1) continue;
        args.push_back("--shot");
        args.push_back(Ms(MidFrameMs(show, k)));
      }
      return Record("villages", args);
    }();
    return r;
  }

  static Png ShotOfFrame(int k) {
    const auto show = FrameShowTimes(Plain());
    // The same bound as in Shots, but here the test asked for this very frame, so it fails with a
    // message that names the frame.
    if (static_cast<std::size_t>(k) >= show.size() + 1) {
      throw std::runtime_error("frame " + std::to_string(k) + " was never shown");
    }
    // The file is named after the shot's millisecond, so this must compute the same midpoint from
    // the same times as Shots did.
    return ReadPng(Shots().dir + "/shot-" + std::to_string(MidFrameMs(show, k)) + ".png");
  }
};

TEST_F(VillagesTest, WithoutKeysShowsFiveHundredFramesThenWaitsAndEndsOnEnter) {
  const Recording& r = Plain();
  EXPECT_EQ(r.exit_code, 0) << "stdout: " << r.out;
  EXPECT_EQ(r.out, "");

  // Frames 2, 4, ..., 500 are each shown by a switch to page 1.
  int switches_to_page_1 = 0;
  for (const auto& shown : r.trace.Of<ev::VisualPage>()) {
    // The comparison adds 1 for page 1 and 0 for page 0.
    switches_to_page_1 += shown.page == 1;
  }
  EXPECT_EQ(switches_to_page_1, 250) << "expected 250 switches to page 1 (frames 2..500)";

  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_EQ(waits.size(), 1u) << "expected one wait for a key after the last frame";
  const auto show = FrameShowTimes(r);
  // This must hold before show.back() is read below, which is undefined for an empty vector.
  ASSERT_EQ(show.size(), 499u) << "expected frames 2..500 shown";
  EXPECT_GE(waits[0].t_us, show.back() + 50000) << "the wait begins after frame 500's pause";

  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].code, 0);
  // A strictly later exit shows that the wait lasted until a key answered it.
  EXPECT_GT(exits[0].t_us, waits[0].t_us);
}

TEST_F(VillagesTest, FramesFollowOneAnotherAfterTheFiftyMillisecondPause) {
  const auto show = FrameShowTimes(Plain());
  ASSERT_GE(show.size(), 2u);
  for (std::size_t i = 1; i < show.size(); ++i) {
    const long long period = show[i] - show[i - 1];
    // An assertion that stops at the first bad period gives one message instead of up to 498.
    // Element 0 belongs to frame 2, so element i belongs to frame i + 2.
    ASSERT_TRUE(period >= 50000 && period < 52000)
        << "frame " << i + 2 << " shown " << period
        << " us after the previous one: expected the 50 ms pause (50000..51999 us)";
  }
}

// The locomotive's outlines lie at k + 20 and k + 100, which for frame 500 gives columns 520 and
// 600. Each edge is checked together with the ground pixel beside it, so a shift of a single
// column fails.
TEST_F(VillagesTest, LastFrameStaysOnViewWhileWaiting) {
  const Png png = ReadPng(Plain().dir + "/wait-1.png");
  ExpectPixels(png,
               {
                   {589, 250, kGreen, "ground left of the chimney"},
                   {590, 250, kBlack, "chimney's left column"},
                   {592, 250, kBlack, "chimney"},
                   {595, 250, kBlack, "chimney's right column"},
                   {596, 250, kGreen, "ground right of the chimney"},
                   {519, 275, kGreen, "ground behind the locomotive"},
                   {520, 275, kBlack, "locomotive's rear outline"},
                   {600, 275, kBlack, "locomotive's front outline"},
                   {601, 275, kGreen, "ground before the locomotive"},
               },
               "frame 500 during the wait");
}

TEST_F(VillagesTest, StillSceneHasItsColours) {
  const Png png = ReadPng(Plain().dir + "/wait-1.png");
  // The size is asserted first because the points below reach column 639 and row 340.
  ASSERT_EQ(png.width, 640);
  ASSERT_EQ(png.height, 350);
  ExpectPixels(png,
               {
                   {5, 5, kLightBlue, "sky"},
                   {639, 249, kLightBlue, "sky's last row"},
                   {639, 250, kGreen, "ground's first row"},
                   {5, 340, kGreen, "ground"},
                   {42, 190, kBlue, "rain curtain"},
                   {160, 240, kBlue, "rain curtain's right column"},
                   {161, 240, kLightBlue, "sky right of the curtain"},
                   {100, 40, kDarkGray, "cloud's upper half discs"},
                   {100, 60, kDarkGray, "cloud's underside"},
                   {65, 250, kDarkGray, "cloudy house's wall"},
                   {60, 210, kBlack, "cloudy house's outline"},
                   {90, 180, kRed, "cloudy house's roof"},
                   {75, 223, kYellow, "cloudy house's left window"},
                   {130, 205, kRed, "second cloudy house's roof"},
                   {118, 240, kYellow, "second cloudy house's left window"},
                   {440, 50, kYellow, "sun"},
                   {405, 250, kLightGray, "sunny house's wall"},
                   {400, 230, kWhite, "sunny house's outline"},
                   {430, 180, kLightRed, "sunny house's roof"},
                   {415, 223, kLightBlue, "sunny house's left window"},
                   {483, 240, kLightBlue, "second sunny house's right window"},
                   {300, 300, kBlack, "lower rail"},
                   {300, 295, kBlack, "upper rail"},
                   {310, 293, kLightGray, "sleeper above the rails"},
                   {310, 303, kLightGray, "sleeper below the rails"},
                   {300, 303, kGreen, "ground between sleepers"},
                   {540, 237, kDarkGray, "cab roof"},
                   {525, 250, kDarkGray, "cab's rear post"},
                   {545, 245, kLightBlue, "sky through the cab window"},
                   {535, 255, kLightGray, "driver's head"},
                   {540, 290, kBlack, "rear wheel's hub"},
                   {580, 290, kBlack, "front wheel's hub"},
               },
               "frame 500");
}

TEST_F(VillagesTest, LocomotiveMovesOnePixelPerFrame) {
  // Frame 2 puts the outlines at columns 22 and 102, and frame 101 at 121 and 201. Frames 100 and
  // 101 are neighbours, so a step of any other length shows up between them.
  for (int k : {2, 100, 101}) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const Png png = ShotOfFrame(k);
    ExpectPixels(png,
                 {
                     {k + 19, 275, kGreen, "ground behind the locomotive"},
                     {k + 20, 275, kBlack, "rear outline"},
                     {k + 60, 275, kDarkGray, "body"},
                     {k + 100, 275, kBlack, "front outline"},
                     {k + 101, 275, kGreen, "ground before the locomotive"},
                 },
                 "frame " + std::to_string(k));
  }
}

TEST_F(VillagesTest, RainDashesFallOnePixelPerFrameAndRepeatEverySixteen) {
  // The rain curtain above the locomotive's reach.
  const int x1 = 40, y1 = 50, x2 = 160, y2 = 229;
  const Png f100 = ShotOfFrame(100);
  // Equal pictures 16 frames apart would also come from rain that stands still, which is why the
  // comparison with frame 101 must find a difference.
  EXPECT_EQ(Differences(f100, ShotOfFrame(116), x1, y1, x2, y2), 0)
      << "frames 100 and 116 must show the same rain";
  EXPECT_GT(Differences(f100, ShotOfFrame(101), x1, y1, x2, y2), 0)
      << "frames 100 and 101 must show different rain";

  // Each line's dashes are 8 pixels on, 8 off from its upper end: row
  // 50 + n mod 16 for the lines at x = 150, 140, ..., and 4 rows lower for
  // those at x = 145, 135, ....
  for (int k : {100, 101, 110}) {
    const Png png = ShotOfFrame(k);
    // Frame 100 has 100 mod 16 = 4, so the dashes start at rows 54 and 58; frame 110 has 14, so
    // they start at rows 64 and 68.
    for (const auto& [x, start] : {std::pair{150, 50 + k % 16}, std::pair{145, 54 + k % 16}}) {
      // The highest start is row 68, so y - start stays positive and the remainder below cannot be
      // negative. Thirty rows hold both dashes and gaps.
      for (int y = 170; y < 200; ++y) {
        // In frame 100 at x = 150, row 170 gives 116 mod 16 = 4, a dash, and row 174 gives 120 mod
        // 16 = 8, the first row of a gap.
        const bool dash = (y - start) % 16 < 8;
        const Rgb want = dash ? kLightGray : kBlue;
        const Rgb got = png.at(x, y);
        EXPECT_TRUE(got == want) << "frame " << k << ", rain line x " << x << " row " << y
                                 << ": expected " << Show(want) << ", got " << Show(got);
      }
    }
  }
}

TEST_F(VillagesTest, SunShowsAlternateRaysOnFramesOfEachParity) {
  // The box reaches 26 pixels to each side of (440, 50), so the moving locomotive and the rain
  // stay out of the comparison.
  const int x1 = 414, y1 = 24, x2 = 466, y2 = 76;
  const Png f100 = ShotOfFrame(100);
  const Png f101 = ShotOfFrame(101);
  EXPECT_EQ(Differences(f100, ShotOfFrame(102), x1, y1, x2, y2), 0)
      << "frames 100 and 102 must show the same rays";
  EXPECT_GT(Differences(f100, f101, x1, y1, x2, y2), 0)
      << "frames 100 and 101 must show different rays";
  // Rays 0 (down) and 8 (right) have even numbers: shown on even frames only.
  ExpectPixels(f100, {{440, 70, kYellow, "downward ray"}, {460, 50, kYellow, "rightward ray"}},
               "frame 100");
  // The same two points as in frame 100, each 20 pixels from (440, 50), must now show the sky
  // behind them.
  ExpectPixels(
      f101,
      {{440, 70, kLightBlue, "sky below the sun"}, {460, 50, kLightBlue, "sky right of the sun"}},
      "frame 101");
}

// Pixels of each village name's colour in a box around its centre that fits
// the 8 x 8 font, and in bands above and below that only a larger font
// reaches.
struct NameInk {
  int inside, outside;
};

NameInk InkOfName(const Png& png, int cx, const Rgb& colour) {
  // The inner box is rows 124..136 around row 130, and the bands are rows 100..121 and 139..160.
  // Rows 122, 123, 137 and 138 are counted in neither, so ink there decides nothing. Pixels are
  // told apart by colour alone, so whatever else has the name's colour inside these boxes would
  // count as well.
  const int inside = CountColour(png, colour, cx - 44, 124, cx + 44, 136);
  const int outside = CountColour(png, colour, cx - 60, 100, cx + 60, 121) +
                      CountColour(png, colour, cx - 60, 139, cx + 60, 160);
  return {inside, outside};
}

TEST_F(VillagesTest, VillageNamesAreDrawnInTheStrokedFont) {
  // A frame from the middle of the run shows that the names are still there after many repaints.
  const Png png = ShotOfFrame(100);
  const NameInk cloudy = InkOfName(png, 100, kBlack);
  const NameInk sunny = InkOfName(png, 440, kWhite);
  EXPECT_GT(cloudy.outside, 0) << "the black name should reach beyond 8 rows";
  EXPECT_GT(sunny.outside, 0) << "the white name should reach beyond 8 rows";
}

TEST_F(VillagesTest, WithoutTheFontFileTheNamesFallBackOnTheSmallFont) {
  const std::string dir = MakeTempDir("driver-only");
  // The new directory gets the driver alone, so a font file looked for there is not found while
  // graphics can still start.
  fs::copy_file(DriverFile(), dir + "/vga16.drv");
  const Recording r =
      Record("villages", {"--profile", "instant", "--keys", "500ms:Space", "--shot", "300ms"},
             {{"CARTOONS_DRIVER_DIR", dir}});
  EXPECT_EQ(r.exit_code, 0) << "stdout: " << r.out;

  const Png png = ReadPng(r.dir + "/shot-300.png");
  const NameInk cloudy = InkOfName(png, 100, kBlack);
  const NameInk sunny = InkOfName(png, 440, kWhite);
  // Ink inside is required as well, because a name that was not drawn at all would also leave the
  // bands empty.
  EXPECT_GT(cloudy.inside, 0) << "expected the black name around (100, 130)";
  EXPECT_EQ(cloudy.outside, 0) << "expected the black name within 8 rows";
  EXPECT_GT(sunny.inside, 0) << "expected the white name around (440, 130)";
  EXPECT_EQ(sunny.outside, 0) << "expected the white name within 8 rows";
  ExpectPixels(png,
               {{5, 5, kLightBlue, "sky"},
                {100, 40, kDarkGray, "cloud"},
                {440, 50, kYellow, "sun"},
                {300, 300, kBlack, "rail"}},
               "frame painted without the font");
}

// The run ends on the text screen it returns to: a shot from that moment on
// is the end's picture, one just before it the last retrace's.
TEST_F(VillagesTest, AShotAtOrAfterTheEndIsTheEndsPicture) {
  const auto exits = Plain().trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  const long long end = exits[0].t_us;
  // The time in milliseconds to the microsecond, as --shot takes it and the
  // shot's name writes it.
  const auto ms = [](long long us) {
    char text[32];
    std::snprintf(text, sizeof text, us % 1000 == 0 ? "%lld" : "%lld.%03lld", us / 1000, us % 1000);
    return std::string(text);
  };
  const struct {
    const char* moment;
    long long t_us;
    bool the_end;
  } kShots[] = {
      {"the end", end, true},
      {"a minute after the end", end + 60'000'000, true},
      {"a millisecond before the end", end - 1000, false},
  };
  std::vector<std::string> args = {"--profile", "instant"};
  for (const auto& shot : kShots) args.insert(args.end(), {"--shot", ms(shot.t_us) + "ms"});
  const Recording r = Record("villages", args);
  ASSERT_EQ(r.exit_code, 0) << "stdout: " << r.out;
  const std::string final_png = FileBytes(r.dir + "/final.png");
  ASSERT_EQ(ReadPng(r.dir + "/final.png").width, 720) << "expected the text screen at the end";
  for (const auto& shot : kShots) {
    const std::string name = "shot-" + ms(shot.t_us) + ".png";
    const std::string bytes = FileBytes(r.dir + "/" + name);
    ASSERT_FALSE(bytes.empty()) << shot.moment << ": no " << name;
    EXPECT_EQ(bytes == final_png, shot.the_end)
        << shot.moment << ": expected " << (shot.the_end ? "" : "not ") << "final.png's picture";
  }
}

TEST_F(VillagesTest, KeyDuringFirstPauseEndsAfterFrameOneWithoutShowingIt) {
  const Recording r =
      Record("villages", {"--profile", "instant", "--keys", "20ms:Space", "--shot", "30ms"});
  EXPECT_EQ(r.exit_code, 0) << "stdout: " << r.out;
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "expected no wait for a key";
  for (const auto& shown : r.trace.Of<ev::VisualPage>()) {
    EXPECT_EQ(shown.page, 0) << "expected page 0 only, got " << shown.line;
  }
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  // The limit is two pauses long: an end after frame 1's pause comes at about 50000 us, while a
  // run that also sat through frame 2's pause would reach 100000.
  EXPECT_LT(exits[0].t_us, 100000) << "expected the end right after frame 1's pause";

  const Png png = ReadPng(r.dir + "/shot-30.png");
  EXPECT_EQ(CountColour(png, kBlack, 0, 0, png.width - 1, png.height - 1), png.width * png.height)
      << "expected the black page 0 on view during frame 1's pause";
}

TEST_F(VillagesTest, ExtendedKeyDuringAnimationEndsItWithoutWaiting) {
  // The period machine: painting takes time, so frames come slower than the
  // pause alone.
  const Recording r = Record("villages", {"--keys", "1s:Right"});
  EXPECT_EQ(r.exit_code, 0) << "stdout: " << r.out;
  EXPECT_TRUE(r.trace.Of<ev::Wait>().empty()) << "expected no wait for a key";

  const auto keys = r.trace.Of<ev::Key>();
  // Both the key and the exit are needed for the delay, so a missing one stops the test before
  // front() or exits[0] is read.
  ASSERT_FALSE(keys.empty());
  const long long key_time = keys.front().t_us;
  const auto show = FrameShowTimes(r);
  // One period needs two switches; with fewer, the longest period would stay 0 and so would the
  // limit on the delay.
  ASSERT_GE(show.size(), 2u) << "expected some frames shown before the key";
  long long longest_period = 0;
  for (std::size_t i = 1; i < show.size(); ++i) {
    // The limit is taken from this run because the cost of painting sets the pace here. If the
    // longest period were 120 ms, the exit could come up to 240 ms after the key.
    longest_period = std::max(longest_period, show[i] - show[i - 1]);
  }
  const auto exits = r.trace.Of<ev::Exit>();
  ASSERT_EQ(exits.size(), 1u);
  const long long delay = exits[0].t_us - key_time;
  EXPECT_TRUE(delay >= 0 && delay <= 2 * longest_period)
      << "expected the end within two frame periods (" << 2 * longest_period
      << " us) of the key, got " << delay << " us";
}

}  // namespace
