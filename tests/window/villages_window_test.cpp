// villages played in a window, as a viewer plays it: the window it opens,
// what it shows against the recorder's frames of the same moments, and how a
// key, a close and Ctrl+C end it. Skips without a display or without the
// built program.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/exit_codes.h"
#include "frontends/window/window_frontend.h"
#include "x11_capture.h"

extern char** environ;

namespace pc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const fs::path kVillages = fs::path(CARTOONS_BIN_DIR) / "villages";

// Starts `argv` with the current environment plus `extra` (NAME=value).
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  std::vector<std::string> env_strings(extra);
  for (char** e = environ; *e != nullptr; ++e) env_strings.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> args(argv);
  std::vector<char*> arg_ptrs;
  for (std::string& s : args) arg_ptrs.push_back(s.data());
  arg_ptrs.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arg_ptrs[0], nullptr, nullptr, arg_ptrs.data(), env.data()) != 0) {
    return -1;
  }
  return pid;
}

// The exit code, or nullopt when the process is still running after `limit`.
std::optional<int> WaitExit(pid_t pid, milliseconds limit) {
  const auto until = Clock::now() + limit;
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : ExitForSignal(WTERMSIG(status));
    }
    std::this_thread::sleep_for(milliseconds(10));
  } while (Clock::now() < until);
  return std::nullopt;
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {}) {
  const pid_t pid = Spawn(argv, extra);
  if (pid < 0) return -1;
  return WaitExit(pid, milliseconds(60000)).value_or(-1);
}

RgbImage ReadPng(const fs::path& path) {
  RgbImage out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
  image.format = PNG_FORMAT_RGB;
  out.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) out = {};
  return out;
}

// A villages process in a window on the test's display.
class PlayedVillages {
 public:
  PlayedVillages(test::Display* display, const std::vector<std::string>& extra)
      : display_(display) {
    std::vector<std::string> env = {"CARTOONS_FRONTEND=window", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), extra.begin(), extra.end());
    started_ = Clock::now();
    pid_ = Spawn({kVillages.string()}, env);
    const auto until = started_ + milliseconds(10000);
    while (pid_ > 0 && !window_ && Clock::now() < until) {
      window_ = test::FindWindowByTitle(display_, "villages", pid_);
      if (!window_) std::this_thread::sleep_for(milliseconds(20));
    }
  }
  ~PlayedVillages() {
    if (pid_ > 0 && !exit_code_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::optional<test::Window> window() const { return window_; }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  std::optional<int> WaitExit(milliseconds limit) {
    exit_code_ = pc::WaitExit(pid_, limit);
    return exit_code_;
  }

 private:
  test::Display* display_;
  pid_t pid_ = -1;
  Clock::time_point started_;
  std::optional<test::Window> window_;
  std::optional<int> exit_code_;
};

class VillagesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kVillages)) GTEST_SKIP() << "villages is not built";
    if (!WindowDisplayPresent()) GTEST_SKIP() << "no display";
    display_ = test::OpenDisplay();
    if (display_ == nullptr) GTEST_SKIP() << "no X display";
  }
  void TearDown() override { test::CloseDisplay(display_); }

  test::Display* display_ = nullptr;
};

// The recorder's frames every kShotStep from 0 to kShotsUntil.
constexpr int kShotStepMs = 20;
constexpr int kShotsUntilMs = 7000;

std::map<int, RgbImage> RecordShots(const fs::path& dir) {
  std::string shots;
  for (int ms = 0; ms <= kShotsUntilMs; ms += kShotStepMs) {
    shots += (shots.empty() ? "" : ",") + std::to_string(ms) + "ms";
  }
  RunToEnd({kVillages.string()}, {"CARTOONS_FRONTEND=headless", "CARTOONS_OUT=" + dir.string(),
                                  "CARTOONS_UNTIL=" + std::to_string(kShotsUntilMs + 100) + "ms",
                                  "CARTOONS_SHOTS=" + shots});
  std::map<int, RgbImage> frames;
  for (int ms = 0; ms <= kShotsUntilMs; ms += kShotStepMs) {
    RgbImage image = ReadPng(dir / ("shot-" + std::to_string(ms) + ".png"));
    if (image.width > 0) frames.emplace(ms, std::move(image));
  }
  return frames;
}

// The recorded times whose frame the window shows exactly.
std::vector<int> MatchingTimes(const RgbImage& shot, const std::map<int, RgbImage>& frames) {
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
  fs::remove_all(dir);
  ASSERT_EQ(frames.size(), static_cast<std::size_t>(kShotsUntilMs / kShotStepMs + 1))
      << "the recorder wrote too few shots";

  PlayedVillages played(display_, {"CARTOONS_SCALE=1"});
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
    std::this_thread::sleep_until(played.started() + milliseconds(at_ms));
    // A capture can fail while the server is busy with the window; try again.
    RgbImage shot = test::CaptureWindow(display_, *played.window());
    for (int retry = 0; retry < 10 && shot.width == 0; ++retry) {
      std::this_thread::sleep_for(milliseconds(10));
      shot = test::CaptureWindow(display_, *played.window());
    }
    ASSERT_GT(shot.width, 0) << "the window could not be captured at " << at_ms << " ms";
    const auto wall = std::chrono::duration_cast<milliseconds>(Clock::now() - played.started());
    captures.push_back({static_cast<int>(wall.count()), std::move(shot), {}});
  }
  for (Capture& c : captures) c.times = MatchingTimes(c.shot, frames);
  for (const Capture& c : captures) {
    ASSERT_FALSE(c.times.empty()) << "the window at " << c.wall_ms
                                  << " ms shows none of the recorder's frames";
    EXPECT_LE(c.times.front(), c.wall_ms)
        << "the window at " << c.wall_ms << " ms is ahead of the wall clock: it shows the frame of "
        << c.times.front() << " ms";
  }
  // Between the captures, virtual time advanced as much as the wall clock,
  // within the time a frame stays on view and 50 ms of capture latency.
  const Capture& a = captures[0];
  const Capture& b = captures[1];
  const int wall_gap = b.wall_ms - a.wall_ms;
  const int least = b.times.front() - a.times.back() - kShotStepMs - 50;
  const int most = b.times.back() - a.times.front() + kShotStepMs + 50;
  EXPECT_TRUE(wall_gap >= least && wall_gap <= most)
      << "expected the frames " << wall_gap << " ms apart, as the captures were, got frames "
      << least + 50 << ".." << most - 50 << " ms apart";
}

TEST_F(VillagesWindowTest, AKeyEndsItWithExitCodeZero) {
  PlayedVillages played(display_, {});
  ASSERT_TRUE(played.window()) << "no window titled villages appeared";
  int w = 0;
  int h = 0;
  ASSERT_TRUE(test::WindowSize(display_, *played.window(), w, h));
  EXPECT_EQ(w, 960) << "default width";
  EXPECT_EQ(h, 720) << "default height";
  std::this_thread::sleep_for(milliseconds(1000));
  const std::string id = std::to_string(*played.window());
  ASSERT_EQ(RunToEnd({"xdotool", "windowfocus", "--sync", id}), 0);
  ASSERT_EQ(RunToEnd({"xdotool", "key", "--clearmodifiers", "space"}), 0);
  const std::optional<int> code = played.WaitExit(milliseconds(5000));
  ASSERT_TRUE(code) << "villages did not end after a key";
  EXPECT_EQ(*code, 0);
}

TEST_F(VillagesWindowTest, ClosingTheWindowOrCtrlCEndsItPromptly) {
  for (const bool close_window : {true, false}) {
    PlayedVillages played(display_, {"CARTOONS_MUTE=1"});
    ASSERT_TRUE(played.window()) << "no window titled villages appeared";
    std::this_thread::sleep_for(milliseconds(1000));
    const auto asked = Clock::now();
    if (close_window) {
      test::RequestClose(display_, *played.window());
    } else {
      kill(played.pid(), SIGINT);
    }
    const std::optional<int> code = played.WaitExit(milliseconds(5000));
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count();
    const char* how = close_window ? "closing the window" : "Ctrl+C";
    ASSERT_TRUE(code) << how << " did not end villages";
    EXPECT_EQ(*code, 130) << how;
    EXPECT_LT(took, 1000) << how << ": expected an end within a second, took " << took << " ms";
  }
}

}  // namespace
}  // namespace pc
