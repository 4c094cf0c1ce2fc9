// A cartoon whose run goes wrong in the window: the run is a process of its
// own, so a crash is said on standard error and the window ends with 1, and
// a run that hangs leaves the window answering, so closing it ends at once.
// Nothing of the run is left running either way. Skips without a display.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "played_program.h"

namespace pc::test {
namespace {

// Whether the process runs still: there, and not ended waiting to be reaped.
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t after_name = line.rfind(')');
  return after_name != std::string::npos && after_name + 2 < line.size() &&
         line[after_name + 2] != 'Z' && line[after_name + 2] != 'X';
}

class RunFaultTest : public PlayedCartoonTest {
 protected:
  void SetUp() override { Open({}, "run-fault"); }

  // The fault program, going wrong as `fault` says, in a window.
  std::unique_ptr<PlayedProgram> Play(const std::string& fault) {
    return std::make_unique<PlayedProgram>(
        display_, "faulty", std::vector<std::string>{FAULTY_PROGRAM},
        std::vector<std::string>{"FAULT=" + fault, "CARTOONS_DRIVER_DIR=" + kBinDir.string()});
  }
};

TEST_F(RunFaultTest, ARunThatCrashesIsSaidAndTheWindowEndsWithOne) {
  const struct {
    const char* fault;
    const char* said;
  } cases[] = {
      {"segv", "faulty: the cartoon stopped: its run ended on SIGSEGV (segmentation fault)\n"},
      {"abort", "faulty: the cartoon stopped: its run ended on SIGABRT (aborted)\n"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<PlayedProgram> played = Play(c.fault);
    ASSERT_TRUE(played->window()) << c.fault << ": no window appeared";
    const std::vector<pid_t> run = played->children();
    EXPECT_FALSE(run.empty()) << c.fault << ": the run is a process of its own";
    const std::optional<int> code = played->WaitExit(milliseconds(10000));
    ASSERT_TRUE(code) << c.fault << ": the window did not end";
    EXPECT_EQ(*code, 1) << c.fault;
    EXPECT_NE(played->err().find(c.said), std::string::npos)
        << c.fault << ": expected \"" << c.said << "\", got \"" << played->err() << "\"";
    for (const pid_t pid : run) EXPECT_FALSE(ProcessExists(pid)) << c.fault << ": left running";
  }
}

TEST_F(RunFaultTest, WhileTheRunHangsTheWindowAnswersAndClosingItEndsAtOnce) {
  std::unique_ptr<PlayedProgram> played = Play("hang");
  ASSERT_TRUE(played->window()) << "no window appeared";
  // Well into the hang.
  std::this_thread::sleep_for(milliseconds(2500));
  const std::vector<pid_t> run = played->children();
  ASSERT_FALSE(run.empty());
  for (const pid_t pid : run) ASSERT_TRUE(ProcessExists(pid)) << "the run still hangs";
  const auto asked = Clock::now();
  RequestClose(display_, *played->window());
  const std::optional<int> code = played->WaitExit(milliseconds(5000));
  const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count();
  ASSERT_TRUE(code) << "closing the window did not end it";
  EXPECT_EQ(*code, 130);
  EXPECT_LT(took, 1000) << "expected an end within a second, took " << took << " ms";
  for (const pid_t pid : run) EXPECT_FALSE(ProcessExists(pid)) << "the run was left running";
}

TEST_F(RunFaultTest, AHangingRunGoesWithTheWindowsProcessEvenWhenThatIsKilled) {
  std::unique_ptr<PlayedProgram> played = Play("hang");
  ASSERT_TRUE(played->window()) << "no window appeared";
  std::this_thread::sleep_for(milliseconds(2500));
  const std::vector<pid_t> run = played->children();
  ASSERT_FALSE(run.empty());
  kill(played->pid(), SIGKILL);
  ASSERT_TRUE(played->WaitExit(milliseconds(5000)));
  const auto until = Clock::now() + milliseconds(1000);
  bool gone = false;
  while (!gone && Clock::now() < until) {
    // Ended, to be reaped by whatever the system gives orphans to.
    gone = std::none_of(run.begin(), run.end(), Running);
    if (!gone) std::this_thread::sleep_for(milliseconds(10));
  }
  EXPECT_TRUE(gone) << "the run outlived the window's process by a second";
}

}  // namespace
}  // namespace pc::test
