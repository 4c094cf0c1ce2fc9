// `cartoons record --from`: a recording that begins in the middle of a run
// is that run's tail, in the run's own clock, and a moment past the end of
// a run that ends gives its end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "media_tools.h"
#include "recording.h"

namespace {

constexpr long long kFrom = 340'000'000;
constexpr long long kUntil = 380'000'000;
constexpr double kFrame = 1.0 / 70;

// River's fish swims by between 340 s and 380 s.
const Recording& Whole() {
  static const Recording r =
      Record("river", {"--until", "380s", "--shot", "345s", "--shot", "370s"});
  return r;
}
const Recording& Tail() {
  static const Recording r = Record("river", {"--from", "340s", "--until", "380s", "--shot", "345s",
                                              "--shot", "370s", "--gif", "--video"});
  return r;
}

TEST(RecordFrom, TheShotsAreTheWholeRunsShots) {
  ASSERT_EQ(Tail().exit_code, 124);
  for (const char* shot : {"shot-345000.png", "shot-370000.png"}) {
    EXPECT_EQ(FileBytes(Tail().dir + "/" + shot), FileBytes(Whole().dir + "/" + shot)) << shot;
    EXPECT_FALSE(FileBytes(Tail().dir + "/" + shot).empty()) << shot;
  }
}

TEST(RecordFrom, TheTraceIsTheWholeTracesTailAfterALineSayingWhereItBegins) {
  const std::vector<TraceEvent>& tail = Tail().trace.events();
  ASSERT_FALSE(tail.empty());
  EXPECT_EQ(tail.front().t_us, kFrom);
  EXPECT_TRUE(tail.front().Is<ev::From>());
  std::vector<std::string> expected, got;
  for (const TraceEvent& e : Whole().trace.events()) {
    if (e.t_us >= kFrom) expected.push_back(e.line);
  }
  for (auto e = tail.begin() + 1; e != tail.end(); ++e) got.push_back(e->line);
  EXPECT_EQ(got, expected);
}

TEST(RecordFrom, TheSoundIsTheWholeRunsFromThatMoment) {
  const std::string whole = FileBytes(Whole().dir + "/audio.wav");
  const std::string tail = FileBytes(Tail().dir + "/audio.wav");
  const auto first = static_cast<std::size_t>((kFrom * 44100 + 999999) / 1000000);
  ASSERT_GT(tail.size(), 44u);
  EXPECT_EQ(tail.size() - 44, 2 * static_cast<std::size_t>((kUntil - kFrom) * 44100 / 1000000));
  EXPECT_TRUE(tail.substr(44) == whole.substr(44 + 2 * first, tail.size() - 44));
}

TEST(RecordFrom, TheGifAndTheVideoLastFromTheBeginningToTheCutOff) {
  const double seconds = static_cast<double>(kUntil - kFrom) / 1e6;
  for (const char* file : {"video.gif", "video.mp4"}) {
    const std::vector<MediaStream> streams = ProbeStreams(Tail().dir + "/" + file);
    ASSERT_FALSE(streams.empty()) << file;
    EXPECT_NEAR(streams[0].duration, seconds, kFrame) << file;
  }
}

// A moment past the end of a run that ends: the recording holds the end.
TEST(RecordFrom, PastTheEndTheRecordingIsTheEnd) {
  const Recording whole = Record("tank", {});
  const Recording late = Record("tank", {"--from", "20s"});
  EXPECT_EQ(late.exit_code, whole.exit_code);
  EXPECT_EQ(FileBytes(late.dir + "/final.png"), FileBytes(whole.dir + "/final.png"));
  const std::vector<TraceEvent>& events = late.trace.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].Is<ev::From>());
  EXPECT_EQ(events[0].t_us, whole.trace.events().back().t_us) << "it begins at the end";
  EXPECT_TRUE(events[1].Is<ev::Exit>());
}

}  // namespace
