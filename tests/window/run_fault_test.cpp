// A cartoon whose run goes wrong in the window: the run is a process of its
// own, so a crash is said on standard error and the window ends with 1, and
// a run that hangs leaves the window answering, so closing it ends at once.
// Nothing of the run is left running either way. Skips without a display.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "child_process.h"
#include "played_program.h"

namespace pc::test {
namespace {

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

}  // namespace
}  // namespace pc::test
