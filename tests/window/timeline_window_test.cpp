// The timeline in a window, in a played cartoon's own process: started at a
// moment, paused, and stepped a retrace at a time with the time keys, the
// window shows the recorder's picture of the same moment. Skips without a
// display or without the built programs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "frontends/window/timeline_bar.h"
#include "played_program.h"
#include "trace_reader.h"
#include "x11_capture.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::milliseconds;

class TimelineWindowTest : public test::PlayedCartoonTest {
 protected:
  void SetUp() override { Open({"cartoons", "villages", "river"}, "timeline-window"); }

  // The recorder's shot at `ms` milliseconds, in a window of 640 x 480.
  RgbImage Shot(int ms) const {
    const RgbImage shot = test::ReadPng(dir_ / ("shot-" + std::to_string(ms) + ".png"));
    return shot.width > 0 ? test::InLetterbox(shot, 640, 480) : RgbImage{};
  }
};

TEST_F(TimelineWindowTest, StartedAtAMomentAndPausedItShowsTheRecordersPictureOfIt) {
  test::Record("river", dir_, {"360s"}, "361s");
  const RgbImage expected = Shot(360000);
  ASSERT_GT(expected.width, 0) << "the recorder wrote no shot at 360 s";
  const std::string launcher = (test::kBinDir / "cartoons").string();
  test::PlayedProgram played(
      display_, "river",
      {launcher, "play", "river", "--at", "360s", "--paused", "--scale", "1", "--mute"}, {}, true);
  ASSERT_TRUE(played.window()) << "no window titled river appeared";
  ASSERT_TRUE(played.WaitForTitle("river - paused", milliseconds(20000)))
      << "the title says " << test::WindowTitle(display_, *played.window());
  std::string first;
  EXPECT_EQ(test::Differences(test::AboveTheBar(test::CaptureSoon(display_, *played.window())),
                              test::AboveTheBar(expected), &first),
            0)
      << first;
}

// Retrace n of a mode set at `start`, `hz` retraces a second, as the
// machine times them.
Micros Retrace(Micros start, int hz, long long n) {
  return start + std::llround(static_cast<double>(n) * kMicrosPerSecond / hz);
}

TEST_F(TimelineWindowTest, StepsWhilePausedLandOnTheRecordersRetracesAndNeverReachTheCartoon) {
  // The rain falls a step every fifth retrace; one falls two retraces after
  // the one on view at 5.02 s.
  constexpr int kAtMs = 5020;
  constexpr int kLastShotMs = 5160;
  constexpr Micros kAt = kAtMs * kMicrosPerMilli;
  std::vector<std::string> shots;
  for (int ms = kAtMs; ms <= kLastShotMs; ++ms) shots.push_back(std::to_string(ms) + "ms");
  test::Record("villages", dir_, shots, "5200ms");
  // Two retraces after the one on view at kAt, from the mode in force.
  const Trace trace = ReadTrace((dir_ / "trace.jsonl").string());
  Micros mode_start = 0;
  int hz = 70;
  for (const auto& mode : GraphicsModes(trace)) {
    if (mode.t_us > kAt) break;
    mode_start = mode.t_us;
    hz = mode.h == 480 ? 60 : 70;
  }
  long long on_view = 0;
  while (Retrace(mode_start, hz, on_view + 1) <= kAt) ++on_view;
  const auto shot_of_retrace = [&](long long n) {
    return Shot(
        static_cast<int>((Retrace(mode_start, hz, n) + kMicrosPerMilli - 1) / kMicrosPerMilli));
  };
  const Micros stepped = Retrace(mode_start, hz, on_view + 2);
  const RgbImage at_start = Shot(kAtMs);
  const RgbImage expected = shot_of_retrace(on_view + 2);
  ASSERT_GT(expected.width, 0) << "the recorder wrote no shot at " << stepped << " us";
  ASSERT_NE(test::AboveTheBar(expected), test::AboveTheBar(at_start))
      << "the picture must change within the two retraces";
  // The first retrace after those whose picture differs from theirs.
  long long next = on_view + 3;
  while (Retrace(mode_start, hz, next) < kLastShotMs * kMicrosPerMilli &&
         test::AboveTheBar(shot_of_retrace(next)) == test::AboveTheBar(expected)) {
    ++next;
  }
  const RgbImage next_picture = shot_of_retrace(next);
  ASSERT_NE(test::AboveTheBar(next_picture), test::AboveTheBar(expected))
      << "villages changes its picture within " << kLastShotMs - kAtMs << " ms";

  test::PlayedProgram played(display_, "villages", {(test::kBinDir / "villages").string()},
                             {"CARTOONS_AT=" + std::to_string(kAtMs) + "ms", "CARTOONS_PAUSED=1",
                              "CARTOONS_SCALE=1", "CARTOONS_MUTE=1"});
  ASSERT_TRUE(played.window()) << "no window titled villages appeared";
  ASSERT_TRUE(played.WaitForTitle("villages - paused", milliseconds(10000)));
  std::string first;
  EXPECT_EQ(test::Differences(test::AboveTheBar(test::CaptureSoon(display_, *played.window())),
                              test::AboveTheBar(at_start), &first),
            0)
      << "at " << kAtMs << " ms: " << first;

  // Waits until the window shows `picture` above the bar, which stays while
  // paused, and stays there; whether it did.
  const auto settles_on = [&](const RgbImage& picture) {
    const auto until = test::Clock::now() + milliseconds(5000);
    RgbImage shot;
    do {
      std::this_thread::sleep_for(milliseconds(50));
      shot = test::AboveTheBar(test::CaptureSoon(display_, *played.window()));
    } while (shot != test::AboveTheBar(picture) && test::Clock::now() < until);
    // Settled there, not passing through.
    std::this_thread::sleep_for(milliseconds(300));
    return test::AboveTheBar(test::CaptureSoon(display_, *played.window())) ==
           test::AboveTheBar(picture);
  };
  // The help, then two retraces exactly (which put it away); villages would
  // end on a key of its own.
  const std::string id = std::to_string(*played.window());
  ASSERT_EQ(test::RunToEnd({"xdotool", "windowfocus", "--sync", id}), 0);
  ASSERT_EQ(test::RunToEnd({"xdotool", "key", "--clearmodifiers", "alt+h", "alt+shift+period",
                            "alt+shift+period"}),
            0);
  EXPECT_TRUE(settles_on(expected)) << "expected the recorder's picture of " << stepped
                                    << " us, two retraces after " << kAtMs << " ms";
  // On to the next picture that differs, and back to the one before it.
  ASSERT_EQ(test::RunToEnd({"xdotool", "key", "--clearmodifiers", "alt+period"}), 0);
  EXPECT_TRUE(settles_on(next_picture))
      << "Alt+. goes to the recorder's picture of retrace " << next << ", the next that differs";
  ASSERT_EQ(test::RunToEnd({"xdotool", "key", "--clearmodifiers", "alt+comma"}), 0);
  EXPECT_TRUE(settles_on(expected)) << "Alt+, goes back to the picture before";
  EXPECT_FALSE(played.WaitExit(milliseconds(0))) << "a time key reached villages: it ended";
  EXPECT_EQ(test::WindowTitle(display_, *played.window()), "villages - paused");
}

}  // namespace
}  // namespace pc
