// The seek benchmark's bookkeeping (bench/seeks/seek_round.h,
// scrub_round.h): which seeks count as first visits, and what a drag of the
// scrubber reports of the pictures that land, on a clock of the test's own.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "scrub_round.h"
#include "seek_round.h"

namespace pc::bench {
namespace {

constexpr Micros kSecond = kMicrosPerSecond;

std::vector<Micros> AllMoments(SeekRound& round) {
  std::vector<Micros> moments;
  while (const std::optional<Micros> t = round.Next()) {
    moments.push_back(*t);
    round.Landed(*t);
  }
  return moments;
}

TEST(SeekRound, TheTableGoesForwardThenBackAndALongRunBackThenForward) {
  SeekRound table = SeekRound::Table(20 * kSecond);
  const std::vector<Micros> seen = AllMoments(table);
  ASSERT_EQ(seen.size(), 40u);
  EXPECT_EQ(seen.front(), kSecond);
  EXPECT_EQ(seen[19], 20 * kSecond);
  EXPECT_EQ(seen[20], 19 * kSecond);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_EQ(table.opens_at(), 0);
  EXPECT_EQ(table.times().forward.size(), 20u);
  EXPECT_EQ(table.times().back.size(), 20u);

  SeekRound long_run = SeekRound::Long(20 * kSecond);
  EXPECT_EQ(long_run.opens_at(), 20 * kSecond);
  const std::vector<Micros> long_seen = AllMoments(long_run);
  ASSERT_EQ(long_seen.size(), 40u);
  EXPECT_EQ(long_seen.front(), 19 * kSecond);
  EXPECT_EQ(long_seen[19], 0);
  EXPECT_EQ(long_seen.back(), 20 * kSecond);
  EXPECT_EQ(long_run.times().back.size(), 20u);
  EXPECT_EQ(long_run.times().forward.size(), 20u);
}

TEST(SeekRound, SeeksPastTheGroundRunAreFirstVisitsCountedApart) {
  SeekRound round = SeekRound::Table(20 * kSecond);
  Micros reach = 0;
  round.FollowReach(&reach);
  struct Case {
    Micros reach;  // as far as the runs have been when the seek is asked
    bool first_visit;
  };
  // The moments go 1 s, 2 s, 3 s ...: the picture of a moment within a
  // retrace past the reach is already known.
  const std::vector<Case> cases = {
      {0, true},                      // 1 s, nothing run yet
      {2 * kSecond, false},           // 2 s, run to exactly there
      {3 * kSecond - 16'000, false},  // 3 s, within a retrace of 60 Hz
      {4 * kSecond - 17'000, true},   // 4 s, more than a retrace short of it
  };
  std::size_t first_visits = 0;
  for (const Case& c : cases) {
    reach = c.reach;
    const std::optional<Micros> t = round.Next();
    ASSERT_TRUE(t);
    round.Landed(*t);
    reach = *t;
    if (c.first_visit) ++first_visits;
    EXPECT_EQ(round.times().first_visits.size(), first_visits) << "the seek to " << *t;
  }
  EXPECT_EQ(round.times().forward.size(), cases.size() - first_visits);
}

TEST(SeekRound, AnAimedMomentPastTheReachIsAFirstVisitAndALandingElsewhereIsListed) {
  SeekRound round = SeekRound::Table(20 * kSecond);
  Micros reach = 2 * kSecond;
  round.FollowReach(&reach);
  ASSERT_EQ(round.Next(), kSecond);
  round.Aim(5 * kSecond);  // the window's column is further on
  round.Landed(5 * kSecond + 10'000);
  ASSERT_EQ(round.times().first_visits.size(), 1u);
  ASSERT_EQ(round.times().elsewhere.size(), 1u);
  EXPECT_EQ(round.times().elsewhere[0].sought, 5 * kSecond);
  EXPECT_EQ(round.times().elsewhere[0].landed, 5 * kSecond + 10'000);
}

double test_now = 0;
double TestNow() {
  return test_now;
}

// A drag over a run of 100 s begun at 1000 ms on the test's clock; each
// move sent at its time to where the pointer is (whole seconds, as the
// moves go 1/3 s of the run at a time).
class ScrubRoundTest : public ::testing::Test {
 protected:
  static constexpr Micros kRun = 100 * kSecond;

  void SetUp() override {
    test_now = 1000;
    round_.Begin(0, kRun);
  }
  Micros MomentOf(int i) const { return static_cast<Micros>(ScrubRound::Along(i) * kRun); }
  // The clock goes to move i's time, and the moves due are sent.
  void SendUpTo(int i) {
    test_now = 1000 + i * ScrubRound::kMoveMs;
    for (const int due : round_.Due()) round_.Sent(due, MomentOf(due));
  }

  ScrubRound round_{TestNow};
};

TEST_F(ScrubRoundTest, ThePointerGoesToTheEndAndBackAndEachMoveIsDueAtItsTime) {
  EXPECT_EQ(ScrubRound::Along(0), 0);
  EXPECT_EQ(ScrubRound::Along(ScrubRound::kMoves / 4), 0.5);
  EXPECT_EQ(ScrubRound::Along(ScrubRound::kMoves / 2), 1);
  EXPECT_EQ(ScrubRound::Along(ScrubRound::kMoves), 0);

  ScrubRound not_begun(TestNow);
  EXPECT_TRUE(not_begun.Due().empty());
  EXPECT_FALSE(not_begun.NextDueMs());

  test_now = 1000 + 3 * ScrubRound::kMoveMs + 1;
  EXPECT_EQ(round_.Due(), (std::vector<int>{1, 2, 3}));
  for (const int i : {1, 2, 3}) round_.Sent(i, MomentOf(i));
  EXPECT_TRUE(round_.Due().empty());
  EXPECT_DOUBLE_EQ(*round_.NextDueMs(), 1000 + 4 * ScrubRound::kMoveMs);
}

TEST_F(ScrubRoundTest, ALandingIsTimedFromWhenThePointerWasAtItsMoment) {
  SendUpTo(3);
  // The pointer moves on while the seek to move 3 lands, its moves not yet
  // taken.
  test_now = 1000 + 6 * ScrubRound::kMoveMs + 5;
  round_.OnView(MomentOf(3));
  // The same picture again is no new landing.
  round_.OnView(MomentOf(3));
  SendUpTo(6);
  test_now += 2;
  round_.OnView(MomentOf(6));
  const ScrubTimes times = round_.times();
  EXPECT_EQ(times.moves, 6u);
  EXPECT_EQ(times.landed_forward, 2u);
  EXPECT_EQ(times.landed_back, 0u);
  ASSERT_EQ(times.lag_ms.size(), 2u);
  EXPECT_DOUBLE_EQ(times.lag_ms[0], 3 * ScrubRound::kMoveMs + 5);
  EXPECT_DOUBLE_EQ(times.lag_ms[1], 2);
  // The pointer was three moves (1 s of the run) past the first picture.
  EXPECT_NEAR(times.behind_s[0], 1, 1e-6);
  EXPECT_NEAR(times.behind_s[1], 0, 1e-6);
  EXPECT_EQ(times.elsewhere, 0u);
}

TEST_F(ScrubRoundTest, APictureLandedPastTheMomentAskedIsTheLatestMovesAndListed) {
  // On its way back the pointer is where it was two moves before the turn.
  constexpr int kTurn = ScrubRound::kMoves / 2;
  SendUpTo(kTurn + 2);
  ASSERT_EQ(MomentOf(kTurn + 2), MomentOf(kTurn - 2));
  round_.OnView(MomentOf(kTurn + 2) + 4'000);
  const ScrubTimes times = round_.times();
  EXPECT_EQ(times.elsewhere, 1u);
  EXPECT_EQ(times.landed_back, 1u);
  ASSERT_EQ(times.lag_ms.size(), 1u);
  EXPECT_DOUBLE_EQ(times.lag_ms[0], 0);
}

TEST_F(ScrubRoundTest, TheDragEndsWhenTheLastMoveLandsOrIsGivenUpOn) {
  // The move to the end lands once the pointer has turned: a move forward.
  SendUpTo(ScrubRound::kMoves / 2);
  test_now += 5;
  round_.OnView(MomentOf(ScrubRound::kMoves / 2));
  SendUpTo(ScrubRound::kMoves / 2 + 1);
  round_.OnView(MomentOf(ScrubRound::kMoves / 2 + 1));
  EXPECT_EQ(round_.times().landed_forward, 1u);
  EXPECT_EQ(round_.times().landed_back, 1u);
  SendUpTo(ScrubRound::kMoves);
  EXPECT_FALSE(round_.Finished());
  test_now += 40;
  round_.OnView(MomentOf(ScrubRound::kMoves));
  EXPECT_TRUE(round_.Finished());
  EXPECT_DOUBLE_EQ(*round_.times().settle_ms, 40);

  ScrubRound unlanded(TestNow);
  test_now = 0;
  unlanded.Begin(0, kRun);
  test_now = ScrubRound::kMoves * ScrubRound::kMoveMs;
  for (const int due : unlanded.Due()) unlanded.Sent(due, MomentOf(due));
  EXPECT_FALSE(unlanded.Finished());
  test_now += ScrubRound::kSettleLimitMs + 1;
  EXPECT_TRUE(unlanded.Finished());
  EXPECT_FALSE(unlanded.times().settle_ms);
}

}  // namespace
}  // namespace pc::bench
