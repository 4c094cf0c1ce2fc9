// SinkExport: the sink gets the changed retraces' pictures, the sound and
// the end's picture in order, and is finished once all have arrived; the
// file has its name only then. A sink that fails is never finished and
// leaves no file, nor does an export dropped before its end.
#include "frontends/headless/sink_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flat_screen.h"
#include "temp_dir_test.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Kept outside the sink, which the export owns, so that a test can still read the calls after the
// export is gone.
struct Log {
  std::vector<std::string> calls;
};

// Writes each call into the file and notes it; fails from call number
// `fail_at` on.
class FakeSink : public VideoSink {
 public:
  // Both the stream and the log are held by reference and must outlive the sink.
  FakeSink(std::ostream& out, Log& log, int fail_at) : out_(out), log_(log), fail_at_(fail_at) {}
  // The first byte of the picture, its red at the top left, stands for the whole: the flat screen
  // at level 12 is noted as 12.
  bool AddPicture(Micros t, const RgbImage& picture) override {
    return Note("picture " + std::to_string(t) + " " + std::to_string(picture.rgb[0]));
  }
  bool AddSamples(const std::vector<std::int16_t>& samples) override {
    return Note("samples " + std::to_string(samples.size()));
  }
  bool AddSubtitles(const std::vector<SubtitleCue>& texts) override {
    return Note("texts " + std::to_string(texts.size()));
  }
  // The result of Note is dropped, so finishing succeeds whatever fail_at says; only the Add calls
  // can report a failure.
  Expected<Done> Finish(Micros t) override {
    Note("finish " + std::to_string(t));
    return Done{};
  }
  const std::string& error() const override { return error_; }

 private:
  // The call is logged before it is counted, so fail_at counts from 1: with 3, two calls succeed
  // and the third fails. Later calls would fail too and put their own name in error_, so an error
  // still naming the third shows that none came.
  bool Note(const std::string& call) {
    log_.calls.push_back(call);
    out_ << call << "\n";
    if (static_cast<int>(log_.calls.size()) < fail_at_) return true;
    error_ = "failed at " + call;
    return false;
  }

  std::ostream& out_;
  Log& log_;
  int fail_at_;
  std::string error_;
};

class SinkExportTest : public test::TempDirTest {
 protected:
  std::unique_ptr<SinkExport> Make(Log& log, int fail_at) {
    Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(path());
    EXPECT_TRUE(file) << file.error().message;
    if (!file) return nullptr;
    // The sink takes the stream before the file is moved below; moving the unique_ptr leaves the
    // OutputFile itself where it is, so the reference stays good.
    auto sink = std::make_unique<FakeSink>((*file)->stream(), log, fail_at);
    return std::make_unique<SinkExport>(std::move(*file), std::move(sink));
  }

  // Retraces at 0, 1000, ... with the screen at level 10, 11, ...; every
  // other one changed.
  bool Run(Export& e, int retraces) {
    for (int i = 0; i < retraces; ++i) {
      screen_.level = static_cast<std::uint8_t>(10 + i);
      // Even retraces count as changed, so of four only those at 0 and 2000 give a picture. Each
      // adds i samples, which lets the log tell the pieces apart, and the empty first piece is
      // expected to reach the sink too.
      RetraceView retrace(i * 1000, screen_, i % 2 == 0, picture_);
      if (!e.OnRetrace(retrace) || !e.AddSamples(std::vector<std::int16_t>(i))) return false;
    }
    return true;
  }

  fs::path path() const { return dir_ / "video.gif"; }
  bool NoFile() const { return !fs::exists(path()) && !fs::exists(dir_ / ".video.gif.partial"); }

  test::FlatScreen screen_;
  RgbImage picture_;
};

TEST_F(SinkExportTest, TheSinkGetsTheRunInOrderAndTheFileItsNameOnceFinished) {
  Log log;
  auto e = Make(log, 1000);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(Run(*e, 4));
  EXPECT_FALSE(fs::exists(path())) << "expected no file under the final name while writing";
  screen_.level = 99;
  // The end's view is marked unchanged, yet its picture is expected in the log: the end is drawn
  // whether or not it changed.
  RetraceView end(5000, screen_, false, picture_);
  const Expected<Done> finished = e->Finish(end);
  ASSERT_TRUE(finished) << finished.error().message;
  const std::vector<std::string> expected = {"picture 0 10",    "samples 0",  "samples 1",
                                             "picture 2000 12", "samples 2",  "samples 3",
                                             "picture 5000 99", "finish 5000"};
  EXPECT_EQ(log.calls, expected);
  EXPECT_TRUE(fs::exists(path()));
  EXPECT_FALSE(fs::exists(dir_ / ".video.gif.partial"));
}

TEST_F(SinkExportTest, AFailedSinkIsNeverFinishedAndLeavesNoFile) {
  Log log;
  auto e = Make(log, 3);
  ASSERT_NE(e, nullptr);
  bool ok = true;
  // Run is repeated because the export may report a failure later than the call that met it; the
  // bound of 50 keeps the test from going on for ever if it never does.
  for (int round = 0; ok && round < 50; ++round) ok = Run(*e, 4);
  EXPECT_FALSE(ok) << "expected the failure of the third call to be reported";
  EXPECT_EQ(e->error(), "failed at samples 1");
  RetraceView end(100000, screen_, false, picture_);
  const Expected<Done> finished = e->Finish(end);
  ASSERT_FALSE(finished);
  EXPECT_EQ(finished.error().message, "failed at samples 1");
  EXPECT_EQ(log.calls.size(), 3u) << "expected nothing after the failure, not even Finish";
  EXPECT_TRUE(NoFile());
}

TEST_F(SinkExportTest, DroppedBeforeItsEndTheSinkIsNeverFinishedAndLeavesNoFile) {
  Log log;
  {
    // The inner block destroys the export before the checks, while the log outlives it.
    auto e = Make(log, 1000);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(Run(*e, 10));
  }
  for (const std::string& call : log.calls) EXPECT_NE(call.substr(0, 6), "finish");
  EXPECT_TRUE(NoFile());
}

}  // namespace
}  // namespace pc
