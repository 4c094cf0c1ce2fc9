// BackgroundSink: the sink behind it gets every picture and sample in order
// and is finished once all have arrived; its failure reaches the caller; a
// sink dropped before Finish is never finished.
#include "frontends/headless/background_sink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using pc::BackgroundSink;
using pc::Micros;
using pc::RgbImage;

// Notes what it is given, and fails from call number `fail_at` on.
struct Log {
  // The order of the entries is the order of delivery, and their number is also the call count
  // that decides when FakeSink fails.
  std::vector<std::string> calls;
  // Set by the fake's destructor. It is kept here because the fake belongs to the BackgroundSink
  // and can't be asked once that is gone.
  bool destroyed = false;
};

class FakeSink : public pc::VideoSink {
 public:
  FakeSink(Log& log, int fail_at) : log_(log), fail_at_(fail_at) {}
  ~FakeSink() override { log_.destroyed = true; }
  bool AddPicture(Micros t, const RgbImage& picture) override {
    return Note("picture " + std::to_string(t) + " " + std::to_string(picture.width));
  }
  bool AddSamples(const std::vector<std::int16_t>& samples) override {
    return Note("samples " + std::to_string(samples.size()));
  }
  // Reports success whatever Note says, so an error from Finish in these tests can't have come
  // from here.
  pc::Expected<pc::Done> Finish(Micros t) override {
    Note("finish " + std::to_string(t));
    return pc::Done{};
  }
  const std::string& error() const override { return error_; }

 private:
  // The present call is logged before it is counted: with fail_at 3 the calls 1 and 2 pass, and
  // the third fails though it is in the log.
  bool Note(const std::string& call) {
    log_.calls.push_back(call);
    if (static_cast<int>(log_.calls.size()) < fail_at_) return true;
    error_ = "failed at " + call;
    return false;
  }

  Log& log_;
  int fail_at_;
  std::string error_;
};

RgbImage Picture(int width) {
  RgbImage image;
  image.Resize(width, 2);
  return image;
}

TEST(BackgroundSink, PassesEverythingOnInOrderThenFinishes) {
  Log log;
  // 1000 is far above the 41 calls made here, so this fake never fails.
  BackgroundSink sink(std::make_unique<FakeSink>(log, 1000));
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(sink.AddPicture(i * 1000, Picture(i + 1)));
    expected.push_back("picture " + std::to_string(i * 1000) + " " + std::to_string(i + 1));
    // The first block is empty and must be passed on like the rest, as "samples 0".
    ASSERT_TRUE(sink.AddSamples(std::vector<std::int16_t>(i)));
    expected.push_back("samples " + std::to_string(i));
  }
  ASSERT_TRUE(sink.Finish(99000));
  expected.push_back("finish 99000");
  EXPECT_EQ(log.calls, expected);
}

TEST(BackgroundSink, AFailureReachesTheCallerAndStopsTheRest) {
  Log log;
  BackgroundSink sink(std::make_unique<FakeSink>(log, 3));
  bool refused = false;
  // The refusal may come later than the third picture itself, so up to 50 are offered until one is
  // refused.
  for (int i = 0; i < 50 && !refused; ++i) refused = !sink.AddPicture(i, Picture(4));
  EXPECT_TRUE(refused) << "expected the failure of the third picture to be reported";
  EXPECT_EQ(sink.error(), "failed at picture 2 4");
  const pc::Expected<pc::Done> finished = sink.Finish(100);
  ASSERT_FALSE(finished);
  EXPECT_EQ(finished.error().message, "failed at picture 2 4");
  EXPECT_EQ(log.calls.size(), 3u) << "expected nothing after the failure, not even Finish";
}

TEST(BackgroundSink, DroppedBeforeFinishTheSinkIsNeverFinished) {
  Log log;
  {
    // The inner scope destroys the sink while the log is still alive to be read.
    BackgroundSink sink(std::make_unique<FakeSink>(log, 1000));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(sink.AddPicture(i, Picture(4)));
  }
  EXPECT_TRUE(log.destroyed);
  for (const std::string& call : log.calls) EXPECT_NE(call.substr(0, 6), "finish");
}

}  // namespace
