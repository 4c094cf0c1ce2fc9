// villages played in a window, as a viewer plays it: the window it opens,
// what it shows against the recorder's frames of the same moments, and how a
// key, a close and Ctrl+C end it. Skips without a display or without the
// built program.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/window_frontend.h"
#include "played_program.h"
#include "x11_capture.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::Clock;
using test::milliseconds;

const fs::path kVillages = test::kBinDir / "villages";

// Makes no folder of its own, as only the recording test needs one. After a skip, TearDown runs
// with display_ still null.
class VillagesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kVillages)) GTEST_SKIP() << "villages is not built";
    if (!WindowDisplayPresent()) GTEST_SKIP() << "no display";
    display_ = test::OpenDisplay();
    if (display_ == nullptr) GTEST_SKIP() << "no X display";
    test::MovePointerAway(display_);
  }
  void TearDown() override { test::CloseDisplay(display_); }

  test::Display* display_ = nullptr;
};

// The recorder's frames every kShotStep from 0 to kShotsUntil.
constexpr int kShotStepMs = 20;
// Has to reach past the last capture, at 4500 ms, or the picture on view then might match no
// frame. Steps of 20 ms make 7000 / 20 + 1 = 351 frames.
constexpr int kShotsUntilMs = 7000;

std::map<int, RgbImage> RecordShots(const fs::path& dir) {
  std::string shots;
  for (int ms = 0; ms <= kShotsUntilMs; ms += kShotStepMs) {
    // Builds one list for a single run: 0ms,20ms,40ms and so on up to 7000ms.
    shots += (shots.empty() ? "" : ",") + std::to_string(ms) + "ms";
  }
  // The run goes on 100 ms past the last shot so that the cut-off does not fall on it. The exit
  // code is not looked at: a shot that cannot be read is left out of the map, and the caller
  // counts the frames.
  test::RunToEnd(
      {kVillages.string()},
      {"CARTOONS_FRONTEND=headless", "CARTOONS_OUT=" + dir.string(),
       "CARTOONS_UNTIL=" + std::to_string(kShotsUntilMs + 100) + "ms", "CARTOONS_SHOTS=" + shots});
  std::map<int, RgbImage> frames;
  for (int ms = 0; ms <= kShotsUntilMs; ms += kShotStepMs) {
    RgbImage image = test::ReadPng(dir / ("shot-" + std::to_string(ms) + ".png"));
    if (image.width > 0) frames.emplace(ms, std::move(image));
  }
  return frames;
}

// The recorded times whose frame the window shows exactly.
std::vector<int> MatchingTimes(const RgbImage& shot, const std::map<int, RgbImage>& frames) {
  // A picture that stays on view matches several times in a row. The map is walked in ascending
  // order, so front() is the earliest match and back() the latest, which the test below relies on.
  std::vector<int> times;
  for (const auto& [ms, frame] : frames) {
    const RgbImage expected = test::InLetterbox(frame, shot.width, shot.height);
    if (test::Differences(shot, expected, nullptr) == 0) times.push_back(ms);
  }
  return times;
}

TEST_F(VillagesWindowTest, ShowsTheRecordersFramesInRealTime) {
  const fs::path dir = fs::temp_directory_path() / ("villages-window-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::map<int, RgbImage> frames = RecordShots(dir);
  // The frames are in memory by now, so the folder can go before an assertion has a chance to
  // leave the test early.
  fs::remove_all(dir);
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kShotsUntilMs / kShotStepMs + 1))
      << "the recorder wrote too few shots";

  test::PlayedProgram played(display_, "villages", {kVillages.string()}, {"CARTOONS_SCALE=1"});
  ASSERT_TRUE(played.window()) << "no window titled villages appeared";
  int w = 0;
  int h = 0;
  ASSERT_TRUE(test::WindowSize(display_, *played.window(), w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);

  struct Capture {
    int wall_ms;
    RgbImage shot;
    std::vector<int> times;
  };
  std::vector<Capture> captures;
  for (const int at_ms : {3000, 4500}) {
    // Sleeps until a moment counted from the start, so the time the first capture takes does not
    // push back the second.
    std::this_thread::sleep_until(played.started() + milliseconds(at_ms));
    RgbImage shot = test::CaptureSoon(display_, *played.window());
    ASSERT_GT(shot.width, 0) << "the window could not be captured at " << at_ms << " ms";
    // Read after the capture, so the picture cannot be younger than this time; the check for
    // running ahead depends on that.
    const auto wall = std::chrono::duration_cast<milliseconds>(Clock::now() - played.started());
    captures.push_back({static_cast<int>(wall.count()), std::move(shot), {}});
  }
  // Matching compares each shot with all 351 frames, so it waits until both captures are taken;
  // done in between, it could delay the second.
  for (Capture& c : captures) c.times = MatchingTimes(c.shot, frames);
  for (const Capture& c : captures) {
    ASSERT_FALSE(c.times.empty()) << "the window at " << c.wall_ms
                                  << " ms shows none of the recorder's frames";
    // The earliest match is the one that counts: a still picture may also match frames later than
    // the wall clock without being ahead.
    EXPECT_LE(c.times.front(), c.wall_ms)
        << "the window at " << c.wall_ms << " ms is ahead of the wall clock: it shows the frame of "
        << c.times.front() << " ms";
  }
  // Between the captures, virtual time advanced as much as the wall clock,
  // within the time a frame stays on view and 50 ms of capture latency.
  const Capture& a = captures[0];
  const Capture& b = captures[1];
  const int wall_gap = b.wall_ms - a.wall_ms;
  // If the first shot matches 2940 to 2980 ms and the second 4440 to 4480 ms, least is 4440 - 2980
  // - 20 - 50 = 1390 and most is 4480 - 2940 + 20 + 50 = 1610, so a wall gap of 1500 passes. The
  // 20 covers the time between two recorded shots, in which a change goes unseen.
  const int least = b.times.front() - a.times.back() - kShotStepMs - 50;
  const int most = b.times.back() - a.times.front() + kShotStepMs + 50;
  EXPECT_TRUE(wall_gap >= least && wall_gap <= most)
      << "expected the frames " << wall_gap << " ms apart, as the captures were, got frames "
      << least + 50 << ".." << most - 50 << " ms apart";
}

TEST_F(VillagesWindowTest, AKeyEndsItWithExitCodeZero) {
  // With this setting the process is expected to exit once the cartoon ends, instead of keeping
  // its last picture up until a key, which would let WaitExit below run out.
  test::PlayedProgram played(display_, "villages", {kVillages.string()},
                             {"CARTOONS_EXIT_AT_END=1"});
  ASSERT_TRUE(played.window()) << "no window titled villages appeared";
  int w = 0;
  int h = 0;
  ASSERT_TRUE(test::WindowSize(display_, *played.window(), w, h));
  EXPECT_EQ(w, 960) << "default width";
  EXPECT_EQ(h, 720) << "default height";
  std::this_thread::sleep_for(milliseconds(1000));
  const std::string id = std::to_string(*played.window());
  // xdotool sends the key to whichever window has the focus, so the focus has to be there first;
  // --sync waits for it.
  ASSERT_EQ(test::RunToEnd({"xdotool", "windowfocus", "--sync", id}), 0);
  ASSERT_EQ(test::RunToEnd({"xdotool", "key", "--clearmodifiers", "space"}), 0);
  const std::optional<int> code = played.WaitExit(milliseconds(5000));
  ASSERT_TRUE(code) << "villages did not end after a key";
  EXPECT_EQ(*code, 0);
}

TEST_F(VillagesWindowTest, ClosingTheWindowOrCtrlCEndsItPromptly) {
  for (const bool close_window : {true, false}) {
    test::PlayedProgram played(display_, "villages", {kVillages.string()}, {"CARTOONS_MUTE=1"});
    ASSERT_TRUE(played.window()) << "no window titled villages appeared";
    std::this_thread::sleep_for(milliseconds(1000));
    const auto asked = Clock::now();
    if (close_window) {
      test::RequestClose(display_, *played.window());
    } else {
      kill(played.pid(), SIGINT);
    }
    // Waits longer than the one second allowed, so a slow end is reported with the time it took
    // and not just as no end.
    const std::optional<int> code = played.WaitExit(milliseconds(5000));
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count();
    const char* how = close_window ? "closing the window" : "Ctrl+C";
    ASSERT_TRUE(code) << how << " did not end villages";
    // 130 is 128 plus 2, the number of SIGINT; closing the window is held to the same code.
    EXPECT_EQ(*code, 130) << how;
    EXPECT_LT(took, 1000) << how << ": expected an end within a second, took " << took << " ms";
  }
}

}  // namespace
}  // namespace pc
