// Test support: a cartoon played in a window on the test's display by a
// process of its own (the program itself or the launcher), its window
// found by its title, and the recorder's pictures to compare it with.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "video/rgb_image.h"
#include "x11_capture.h"

namespace pc::test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

inline const std::filesystem::path kBinDir = CARTOONS_BIN_DIR;

// The exit code of `argv` (argv[0] a path or a name on PATH) run to its end
// within a minute, with `extra` (NAME=value) added to the environment; -1
// when it cannot be started or does not end.
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& extra = {});

// The picture of a PNG file; an empty image when it cannot be read.
RgbImage ReadPng(const std::filesystem::path& path);

// A window's contents, tried again while the server is busy with it; an
// empty image when it cannot be read.
RgbImage CaptureSoon(Display* display, Window window);

// The rows of a 4:3 window's picture above the timeline bar, which stays on
// view while the cartoon is paused: what it shows of the cartoon then.
RgbImage AboveTheBar(const RgbImage& image);

// A process that plays the cartoon `name` in a window, with the window
// frontend, SDL's dummy audio driver and `extra` (NAME=value, over those) in
// its environment; stopped at the end of the test if it still runs, what it
// wrote to its standard error then shown with the test's output. The window
// is the one of that name and of the process itself, or, with
// `any_process`, of whatever process (one the launcher starts). It keeps its
// window's settings in a folder of its own, gone with it, unless `extra`
// names one (XDG_CONFIG_HOME).
class PlayedProgram {
 public:
  PlayedProgram(Display* display, const std::string& name, const std::vector<std::string>& argv,
                const std::vector<std::string>& extra, bool any_process = false);
  ~PlayedProgram();
  PlayedProgram(const PlayedProgram&) = delete;
  PlayedProgram& operator=(const PlayedProgram&) = delete;

  std::optional<Window> window() const { return window_; }
  pid_t pid() const { return child_.pid(); }
  // The processes it started and has not reaped.
  std::vector<pid_t> children() const { return child_.Children(); }
  // What it wrote to its standard error, as far as gathered.
  const std::string& err() const { return child_.err(); }
  Clock::time_point started() const { return started_; }
  // The exit code, or nullopt when it still runs after `limit`.
  std::optional<int> WaitExit(milliseconds limit) { return child_.Wait(limit); }
  // Waits up to `limit` for the title to become `title`; whether it did.
  bool WaitForTitle(const std::string& title, milliseconds limit) const;

 private:
  Display* display_;
  std::filesystem::path config_;
  Clock::time_point started_;
  Child child_;
  std::optional<Window> window_;
};

// A test that plays cartoons on the test's X display, with a folder of its
// own for recordings and settings, removed at its end.
class PlayedCartoonTest : public ::testing::Test {
 protected:
  // Skips unless `programs` are built and there is an X display; moves the
  // pointer off the windows to come and makes dir_, named after `tag`.
  void Open(std::initializer_list<const char*> programs, const std::string& tag);
  void TearDown() override;

  Display* display_ = nullptr;
  std::filesystem::path dir_;
};

// The cartoon `name` recorded headless through the launcher into `dir`,
// with shots at `shots` (as the option writes times) and cut off at
// `until`; the launcher's exit code.
int Record(const std::string& name, const std::filesystem::path& dir,
           const std::vector<std::string>& shots, const std::string& until);

}  // namespace pc::test
