// Recording: the writers get the run from the recording's moment on, in
// its own times where they ask for them, the run's events before it only
// as earlier events, and the sound from that moment; a writer that fails
// is dropped, failing the run or warning as its row says, and the others
// go on.
#include "frontends/headless/recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "flat_screen.h"
#include "temp_dir_test.h"

namespace pc {
namespace {

// Notes every call, the samples as their count at the end; fails its
// `fail_at`-th call.
class LogWriter : public Export {
 public:
  LogWriter(std::vector<std::string>& log, int fail_at = 0) : log_(log), fail_at_(fail_at) {}

  bool Begin(Micros at) override { return Note("begin " + std::to_string(at)); }
  bool OnRetrace(RetraceView& r) override {
    return Note("retrace " + std::to_string(r.t()) + " " + std::to_string(r.recorded_t()));
  }
  bool AddSamples(const std::vector<std::int16_t>& samples) override {
    samples_ += samples.size();
    return true;
  }
  bool OnEarlierEvent(const MachineEvent& event) override {
    return Note(std::string("earlier ") + Kind(event));
  }
  bool OnEvent(const EventView& e) override {
    return Note(std::string(Kind(e.event)) + " " + std::to_string(e.t) + " " +
                std::to_string(e.recorded_t));
  }
  Expected<Done> Finish(RetraceView& end) override {
    Note("finish " + std::to_string(end.t()) + " samples " + std::to_string(samples_));
    return Done{};
  }
  const std::string& error() const override { return error_; }

 private:
  static const char* Kind(const MachineEvent& e) {
    return std::holds_alternative<ExitEvent>(e) ? "exit" : "wait";
  }
  bool Note(const std::string& call) {
    log_.push_back(call);
    if (++calls_ != fail_at_) return true;
    error_ = "failed at " + call;
    return false;
  }

  std::vector<std::string>& log_;
  int fail_at_;
  int calls_ = 0;
  std::size_t samples_ = 0;
  std::string error_;
};

class RecordingTest : public test::TempDirTest {
 protected:
  std::shared_ptr<FileFailures> Failures() {
    Expected<std::shared_ptr<OutputDirectory>> dir = OutputDirectory::Create(dir_);
    EXPECT_TRUE(dir) << dir.error().message;
    return std::make_shared<FileFailures>(*dir);
  }

  // Retraces every 10 ms from 0 until `end`, a wait at 5 ms and at 25 ms,
  // then the end.
  static void Run(Recording& recording, Micros end) {
    test::FlatScreen screen;
    for (Micros t = 0; t < end; t += 10000) {
      recording.OnRetrace(t, screen, true);
      if (t == 0 || t == 20000) recording.OnEvent(t + 5000, WaitEvent{});
    }
    recording.OnEnd(end, 0, screen, RunEnding::kByItself);
  }
};

TEST_F(RecordingTest, WritersGetTheRunFromTheRecordingsMomentOn) {
  struct Case {
    Micros from;
    std::vector<std::string> calls;
  };
  // A refresh of 70 Hz: a retrace's picture is on view for 14286 us.
  const Case cases[] = {
      {0,
       {"begin 0", "retrace 0 0", "wait 5000 5000", "retrace 10000 10000", "retrace 20000 20000",
        "wait 25000 25000", "exit 30000 30000", "finish 30000 samples 1323"}},
      {15000,
       {"earlier wait", "begin 15000", "retrace 10000 0", "retrace 20000 5000", "wait 25000 10000",
        "exit 30000 15000", "finish 30000 samples 661"}},
      {22000,
       {"earlier wait", "begin 22000", "retrace 10000 0", "retrace 20000 0", "wait 25000 3000",
        "exit 30000 8000", "finish 30000 samples 352"}},
      // A run that ends before the moment is recorded from its end.
      {100000,
       {"earlier wait", "earlier wait", "begin 30000", "exit 30000 0", "finish 30000 samples 0"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    Recording recording(c.from, Failures());
    recording.Add("trace.jsonl", ExportFailure::kFailsTheRun, "", std::make_unique<LogWriter>(log));
    testing::internal::CaptureStderr();
    Run(recording, 30000);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, c.calls) << "from " << c.from;
    EXPECT_FALSE(recording.failed());
    EXPECT_EQ(said.find("the recording holds its end") != std::string::npos, c.from > 30000)
        << said;
  }
}

TEST_F(RecordingTest, AFailedWriterIsDroppedAndFailsTheRunOrWarnsAsItsRowSays) {
  for (const ExportFailure on_failure : {ExportFailure::kFailsTheRun, ExportFailure::kWarns}) {
    std::vector<std::string> failing, other;
    Recording recording(0, Failures());
    recording.Add("video.mp4", on_failure, "no video", std::make_unique<LogWriter>(failing, 2));
    recording.Add("trace.jsonl", ExportFailure::kFailsTheRun, "",
                  std::make_unique<LogWriter>(other));
    testing::internal::CaptureStderr();
    Run(recording, 30000);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failing, (std::vector<std::string>{"begin 0", "retrace 0 0"}));
    EXPECT_EQ(other.size(), 8u);
    EXPECT_EQ(recording.failed(), on_failure == ExportFailure::kFailsTheRun);
    EXPECT_NE(said.find("video.mp4: failed at retrace 0 0"), std::string::npos) << said;
    EXPECT_EQ(said.find("(no video)") != std::string::npos, on_failure == ExportFailure::kWarns)
        << said;
  }
}

}  // namespace
}  // namespace pc
