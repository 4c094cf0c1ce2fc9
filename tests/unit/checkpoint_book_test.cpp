// Which checkpoint a seek resumes, one row a case, and how the book keeps
// them within its budget.
#include "timeline/checkpoint_book.h"

#include <gtest/gtest.h>

#include "timeline/checkpoint_choice.h"

namespace pc {
namespace {

constexpr Micros kS = kMicrosPerSecond;
constexpr Micros kMs = kMicrosPerMilli;
constexpr KeyStroke kX{'x', 0x2D};
constexpr KeyStroke kEnter{13, 0x1C};

RunKeys Keys(const std::vector<TimedKey>& keys, Micros horizon) {
  RunKeys run;
  for (const TimedKey& key : keys) run.Add(key);
  run.Reach(horizon);
  return run;
}

TEST(ChooseCheckpoint, TheLatestThatServesTheRunAtOrBeforeTheMoment) {
  // Kept at 4, 8, 12 and 16 s by a run whose wait was answered at 10 s.
  const RunKeys kept_by = Keys({{10 * kS, kEnter, true}}, 20 * kS);
  CheckpointBook book;
  for (const Micros t : {4 * kS, 8 * kS, 12 * kS, 16 * kS})
    book.Add(book.Name(), t, kept_by, std::nullopt);
  const RunKeys same = kept_by;
  const RunKeys pressed_at_6 = Keys({{6 * kS, kX, false}}, 20 * kS);
  // Up to 9 s, answering waits beyond: the answer at 10 s is this run's too.
  const RunKeys decided_to_9 = Keys({}, 9 * kS);
  // Played past 10 s with the wait left alone: not the same run after it.
  const RunKeys left_alone = Keys({}, 11 * kS);
  struct Case {
    const char* what;
    const RunKeys& keys;
    CheckpointSeek seek;
    std::optional<Micros> resumes;
  };
  const Case cases[] = {
      {"back", same, {.by = 10 * kS, .run_again = true, .run_at = 15 * kS}, 8 * kS},
      {"back to a checkpoint's moment", same, {.by = 12 * kS, .run_again = true}, 12 * kS},
      {"back before the first", same, {.by = 3 * kS, .run_again = true}, std::nullopt},
      {"on, past one ahead", same, {.by = 14 * kS, .run_at = 5 * kS}, 12 * kS},
      {"on, none ahead before the moment", same, {.by = 11 * kS, .run_at = 9 * kS}, std::nullopt},
      {"on, from a checkpoint's moment", same, {.by = 11 * kS, .run_at = 8 * kS}, std::nullopt},
      {"after a branch: none of the old one",
       pressed_at_6,
       {.by = 20 * kS, .run_again = true},
       4 * kS},
      {"answers beyond the horizon", decided_to_9, {.by = 20 * kS, .run_again = true}, 16 * kS},
      {"a wait left alone past its answer", left_alone, {.by = 20 * kS, .run_again = true}, 8 * kS},
  };
  for (const Case& c : cases) {
    const std::optional<KeptMoment> chosen = ChooseCheckpoint(book, c.keys, c.seek);
    EXPECT_EQ(chosen ? std::optional(chosen->t) : std::nullopt, c.resumes) << c.what;
  }
}

// A run answers a wait that begins at or beyond its horizon 1 s after it
// began: a checkpoint kept in that wait, left alone, serves it only before
// the answer, and the run resumed there takes the answer still to come.
TEST(ChooseCheckpoint, InAWaitLeftAloneOnlyBeforeTheAnswerOfARunThatAnswersIt) {
  // Kept at 8 and 12 s by a run in a wait begun at 7.5 s, no key since.
  const Micros began = 7500 * kMs;
  const RunKeys kept_by = Keys({}, 20 * kS);
  CheckpointBook book;
  for (const Micros t : {8 * kS, 12 * kS}) book.Add(book.Name(), t, kept_by, began);
  struct Case {
    const char* what;
    RunKeys keys;
    std::optional<Micros> resumes;
    std::optional<Micros> answer;
  };
  const Case cases[] = {
      {"decided before the wait: it answers", Keys({}, 5 * kS), 8 * kS, began + kS},
      {"decided to the wait's start: it answers", Keys({}, began), 8 * kS, began + kS},
      {"decided into the wait: it leaves it too", Keys({}, 8 * kS), 12 * kS, std::nullopt},
      {"the same run", kept_by, 12 * kS, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<KeptMoment> chosen =
        ChooseCheckpoint(book, c.keys, {.by = 20 * kS, .run_again = true});
    ASSERT_EQ(chosen ? std::optional(chosen->t) : std::nullopt, c.resumes) << c.what;
    const std::optional<MomentKeys::Served> served = book.keys().Serving(chosen->id, c.keys);
    ASSERT_TRUE(served) << c.what;
    EXPECT_EQ(served->answer ? std::optional(served->answer->t) : std::nullopt, c.answer) << c.what;
    if (served->answer) {
      EXPECT_TRUE(served->answer->answer && served->answer->key == kEnter) << c.what;
    }
  }
}

TEST(CheckpointBook, OneIsDueEverySpacingWhereNoneServesTheRun) {
  CheckpointBook book;
  const RunKeys none = Keys({}, 30 * kS);
  book.Add(book.Name(), 4 * kS, none, std::nullopt);
  EXPECT_FALSE(book.Due(7 * kS, none)) << "one serves it within the spacing";
  EXPECT_TRUE(book.Due(8 * kS, none));
  EXPECT_TRUE(book.Due(5 * kS, Keys({{3500000, kX, false}}, 30 * kS)))
      << "the one kept does not serve a run with another key before it";
  book.Missed(8 * kS);
  EXPECT_FALSE(book.Due(10 * kS, none)) << "none tried within the spacing of a miss";
  EXPECT_TRUE(book.Due(12 * kS, none));
}

TEST(CheckpointBook, PastTheBudgetEveryOtherGoesAndTheyComeHalfAsOften) {
  CheckpointBook book;
  const RunKeys none = Keys({}, kNever - 1);
  for (std::size_t i = 0; i <= CheckpointBook::kMost; ++i) {
    book.Add(book.Name(), static_cast<Micros>(i + 1) * CheckpointBook::kEvery, none, std::nullopt);
  }
  ASSERT_TRUE(book.Over(0)) << "one more than the most";
  const std::vector<std::uint64_t> gone = book.Thin();
  EXPECT_EQ(gone.size(), CheckpointBook::kMost / 2);
  EXPECT_FALSE(book.Over(0));
  EXPECT_EQ(book.every(), 2 * CheckpointBook::kEvery);
  // Evenly over the run, the earliest staying.
  ASSERT_GE(book.kept().size(), 2u);
  EXPECT_EQ(book.kept().front().t, CheckpointBook::kEvery);
  for (std::size_t i = 1; i < book.kept().size(); ++i) {
    EXPECT_EQ(book.kept()[i].t - book.kept()[i - 1].t, book.every());
  }
  EXPECT_TRUE(book.Over(CheckpointBook::kBudget + 1)) << "and the bytes count too";
}

}  // namespace
}  // namespace pc
