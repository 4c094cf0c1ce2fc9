// Faults while a cartoon plays in a window, through the launcher: Ctrl+C at
// the terminal, SIGINT, SIGTERM and SIGHUP sent to the launcher, and no audio device.
// The cartoon ends at once with the signal's exit code, nothing is left
// running and the terminal keeps its settings; without sound it still plays.
// Skips without a display.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "child_process.h"
#include "frontends/window/window_frontend.h"
#include "x11_capture.h"

namespace pc {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

const std::string kLauncher = std::string(CARTOONS_BIN_DIR) + "/cartoons";

class PlayFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!WindowDisplayPresent()) GTEST_SKIP() << "no display";
    display_ = test::OpenDisplay();
    if (display_ == nullptr) GTEST_SKIP() << "no X display";
    config_ =
        std::filesystem::temp_directory_path() / ("play-fault-config-" + std::to_string(getpid()));
  }
  void TearDown() override {
    test::CloseDisplay(display_);
    std::error_code ec;
    std::filesystem::remove_all(config_, ec);
  }

  // Starts `cartoons play villages` on a terminal of its own, with window
  // settings of the test's own, and waits for the program's window; the
  // program's process id, or -1.
  pid_t Play(std::unique_ptr<Child>& child, const std::string& audio_driver) {
    ChildOptions o;
    o.argv = {kLauncher, "play", "villages"};
    o.env = {{"SDL_AUDIODRIVER", audio_driver}, {"XDG_CONFIG_HOME", config_.string()}};
    o.terminal = true;
    child = std::make_unique<Child>(o);
    const auto until = Clock::now() + milliseconds(10000);
    while (Clock::now() < until) {
      const std::vector<pid_t> programs = child->Children();
      if (programs.size() == 1 && test::FindProgramWindow(display_, "villages", programs[0])) {
        return programs[0];
      }
      child->Wait(milliseconds(20));
    }
    return -1;
  }

  test::Display* display_ = nullptr;
  std::filesystem::path config_;
};

TEST_F(PlayFaultTest, CtrlCOrSigtermEndsThePlayAtOnceAndNothingIsLeftRunning) {
  for (const StopWay& c : kStopWays) {
    std::unique_ptr<Child> child;
    const pid_t program = Play(child, "dummy");
    ASSERT_GT(program, 0) << c.what << ": no window titled villages appeared";
    const termios before = child->TerminalSettings();
    std::this_thread::sleep_for(milliseconds(500));
    const auto asked = Clock::now();
    child->Stop(c);
    const std::optional<int> code = child->Wait(milliseconds(5000));
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count();
    const bool left_running = ProcessExists(program);
    if (left_running) kill(program, SIGKILL);
    ASSERT_TRUE(code) << c.what << ": the launcher did not end";
    EXPECT_EQ(*code, c.code) << c.what << ": " << child->out();
    EXPECT_LT(took, 1000) << c.what << ": expected an end within a second, took " << took << " ms";
    EXPECT_FALSE(left_running) << c.what << ": the program was left running";
    const termios after = child->TerminalSettings();
    EXPECT_TRUE(SameModes(after, before)) << c.what << ": the terminal's settings changed";
  }
}

TEST_F(PlayFaultTest, WithoutAnAudioDeviceItPlaysSilentlyAndSaysSoInOneLineAlone) {
  const std::string said = "villages: no sound, the audio device did not open: ";
  // A driver that is not there, and the machine's own choice: on a machine
  // without a sound device, the audio libraries under SDL have their say
  // unless it is kept out.
  for (const char* driver : {"no-such-audio-driver", "<unset>"}) {
    std::unique_ptr<Child> child;
    const pid_t program = Play(child, driver);
    ASSERT_GT(program, 0) << driver << ": no window titled villages appeared: " << child->out();
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_TRUE(ProcessExists(program)) << driver << ": expected it to play on";
    child->Signal(SIGINT);
    const std::optional<int> code = child->Wait(milliseconds(5000));
    ASSERT_TRUE(code) << driver;
    EXPECT_EQ(*code, 130) << driver;
    // The terminal shows our one line, or, where a device opened, nothing.
    const std::string& out = child->out();
    const bool one_line = out.starts_with(said) && out.find('\n') == out.size() - 1;
    EXPECT_TRUE(one_line || (out.empty() && std::string(driver) == "<unset>"))
        << driver << ": got '" << out << "'";
  }
}

}  // namespace
}  // namespace pc
