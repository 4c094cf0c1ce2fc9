// The run memory on its own: copies of the video memory taken as a run
// draws, a ghost run brought back to one, a ghost that has lost its way;
// and the timeline's choice of copy, which a run with other keys may not
// use.
#include "machine/run_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "timeline/moment_keys.h"

namespace pc {
namespace {

constexpr KeyStroke kEnter{13, 0x1C};
constexpr KeyStroke kX{'x', 0x2D};
constexpr Micros kS = kMicrosPerSecond;

// Plans the next run to ghost to the latest copy at or before t; its time.
std::optional<Micros> PlanGhost(RunMemory& memory, Micros t) {
  std::optional<RunMemory::CopyMark> latest;
  for (const RunMemory::CopyMark& copy : memory.Copies()) {
    if (copy.t > 0 && copy.t <= t) latest = copy;
  }
  memory.PlanGhost(latest ? std::optional(latest->id) : std::nullopt);
  return latest ? std::optional(latest->t) : std::nullopt;
}

VideoCard GraphicsCard() {
  VideoCard card;
  card.SetGraphicsMode({640, 350, 2, 70}, {});
  return card;
}

// A run that draws one call a second, changing a pixel each time, for
// `seconds`; retraces once a second.
void DrawRun(RunMemory& memory, VideoCard& card, int seconds) {
  memory.BeginRun();
  for (int s = 0; s < seconds; ++s) {
    if (memory.ghost()) {
      memory.Replay();
    } else {
      card.pages()[0][static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s + 1);
      memory.Record(10.0 * s);
    }
    ASSERT_TRUE(memory.AtRetrace((s + 1) * kS, card));
  }
}

TEST(RunMemory, AGhostRunReachingItsCopyHasTheVideoMemoryAsItWasDrawn) {
  RunMemory memory;
  VideoCard drawn = GraphicsCard();
  DrawRun(memory, drawn, 10);
  ASSERT_GT(memory.copies(), 2u);

  const std::optional<Micros> to = PlanGhost(memory, 7 * kS);
  ASSERT_TRUE(to.has_value());
  EXPECT_LE(*to, 7 * kS);
  EXPECT_GT(*to, 4 * kS) << "the latest copy before the moment";
  VideoCard ghost = GraphicsCard();
  memory.BeginRun();
  ASSERT_TRUE(memory.ghost());
  const int seconds = static_cast<int>(*to / kS);
  for (int s = 0; s < seconds; ++s) {
    EXPECT_EQ(memory.Replay().cost, 10.0 * s) << "the costs as they were recorded";
    ASSERT_TRUE(memory.AtRetrace((s + 1) * kS, ghost));
  }
  EXPECT_FALSE(memory.ghost()) << "back to drawing at the copy";
  for (int s = 0; s < seconds; ++s) {
    EXPECT_EQ(ghost.pages()[0][static_cast<std::size_t>(s)], s + 1);
  }
  EXPECT_EQ(ghost.pages()[0][static_cast<std::size_t>(seconds)], 0) << "nothing from later on";
}

TEST(RunMemory, AGhostThatDrawsMoreThanTheRunBeforeIsFoundOutAtItsCopy) {
  RunMemory memory;
  VideoCard card = GraphicsCard();
  DrawRun(memory, card, 10);
  const std::optional<Micros> to = PlanGhost(memory, 6 * kS);
  ASSERT_TRUE(to.has_value());
  memory.BeginRun();
  memory.Replay();  // one call more than the run before made
  Micros found = 0;
  for (int s = 0; s < 10 && found == 0; ++s) {
    memory.Replay();
    if (!memory.AtRetrace((s + 1) * kS, card)) found = (s + 1) * kS;
  }
  EXPECT_EQ(found, *to);
  EXPECT_FALSE(memory.ghost()) << "the run begins again, drawing";
}

TEST(RunMemory, AGhostThatEndsBeforeItsCopyIsFoundOutAtTheEnd) {
  RunMemory memory;
  VideoCard card = GraphicsCard();
  DrawRun(memory, card, 10);
  EXPECT_TRUE(memory.AtEnd()) << "a run that drew";
  ASSERT_TRUE(PlanGhost(memory, 9 * kS).has_value());
  DrawRun(memory, card, 3);
  EXPECT_FALSE(memory.AtEnd()) << "the ghost ended at 3 s, short of its copy";
  EXPECT_FALSE(memory.ghost()) << "the run begins again, drawing";
}

// A long run whose every copy is new video memory: the copies thin out to
// stay within the budget, and a ghost still comes back to the screen as it
// was drawn at the copy it reaches, late in the run or early.
TEST(RunMemory, CopiesThinnedToTheirBudgetStillBringTheScreenBack) {
  RunMemory memory;
  VideoCard card = GraphicsCard();
  const std::size_t page = card.pages()[0].size();
  // Each second changes a byte in every 4 KB of the first page.
  const auto draw = [&](int s) {
    for (std::size_t at = 0; at < page; at += 4096) {
      card.pages()[0][at] = static_cast<std::uint8_t>(s + 1);
    }
  };
  const int seconds =
      static_cast<int>(3 * RunMemory::kCopyBudget / page * RunMemory::kCopyEvery / kS);
  memory.BeginRun();
  for (int s = 0; s < seconds; ++s) {
    draw(s);
    memory.Record(s);
    ASSERT_TRUE(memory.AtRetrace((s + 1) * kS, card));
    ASSERT_LE(memory.copy_bytes(), RunMemory::kCopyBudget) << s;
  }
  EXPECT_LT(memory.copies(), static_cast<std::size_t>(seconds) * kS / RunMemory::kCopyEvery / 2);

  for (const Micros moment : {Micros{seconds} * kS - 1, 10 * kS}) {
    const std::optional<Micros> to = PlanGhost(memory, moment);
    ASSERT_TRUE(to.has_value()) << moment;
    EXPECT_LE(*to, moment);
    VideoCard ghost = GraphicsCard();
    memory.BeginRun();
    const int until = static_cast<int>(*to / kS);
    for (int s = 0; s < until; ++s) {
      ASSERT_TRUE(memory.ghost()) << s;
      EXPECT_EQ(memory.Replay().cost, s);
      ASSERT_TRUE(memory.AtRetrace((s + 1) * kS, ghost));
    }
    EXPECT_FALSE(memory.ghost()) << "back to drawing at the copy";
    EXPECT_EQ(ghost.pages()[0][page - page % 4096 - 4096], static_cast<std::uint8_t>(until));
    EXPECT_EQ(ghost.pages()[0][0], static_cast<std::uint8_t>(until));
  }
}

// Copies serve only runs that had the same keys before them; beyond the
// horizon, where a run only answers waits, answers are taken as they come.
TEST(MomentKeys, CopiesServeRunsWithTheSameKeysBeforeThem) {
  const std::vector<TimedKey> pressed = {{4500000, kX, false}};
  const std::vector<TimedKey> answered = {{4500000, kEnter, true}};
  struct Case {
    const char* what;
    std::vector<TimedKey> recorded;  // the keys of the run that took the copies
    std::vector<TimedKey> keys;      // of the run to come
    Micros horizon;
    Micros copy;  // the latest copy it may use, up to 9 s
  };
  // Copies at 1, 3, 5, 7 and 9 s; the key came at 4.5 s.
  const Case cases[] = {
      {"the same key", pressed, pressed, 9 * kS, 9 * kS},
      {"the key not pressed", pressed, {}, 9 * kS, 3 * kS},
      {"another key", pressed, {{4500000, kEnter, false}}, 9 * kS, 3 * kS},
      {"an answer beyond the horizon", answered, {}, 4 * kS, 9 * kS},
      {"a key of the viewer's beyond the horizon", pressed, {}, 4 * kS, 3 * kS},
  };
  for (const Case& c : cases) {
    RunMemory memory;
    MomentKeys copy_keys;
    RunKeys recorded;
    for (const TimedKey& key : c.recorded) recorded.Add(key);
    VideoCard card = GraphicsCard();
    memory.BeginRun();
    for (int s = 1; s <= 9; ++s) {
      memory.Record(1.0);
      ASSERT_TRUE(memory.AtRetrace(s * kS, card));
      if (const std::optional<RunMemory::CopyMark> copy = memory.CopyJustPassed()) {
        copy_keys.Note(copy->id, copy->t - 1, recorded, std::nullopt);
      }
    }
    RunKeys to_come;
    for (const TimedKey& key : c.keys) to_come.Add(key);
    to_come.Reach(c.horizon);
    std::vector<KeptMoment> copies;
    for (const RunMemory::CopyMark& copy : memory.Copies()) copies.push_back({copy.id, copy.t});
    const std::optional<std::uint64_t> id = copy_keys.Latest(copies, 0, 9 * kS, to_come);
    ASSERT_TRUE(id.has_value()) << c.what;
    const auto chosen = std::find_if(copies.begin(), copies.end(),
                                     [&](const KeptMoment& m) { return m.id == *id; });
    EXPECT_EQ(chosen->t, c.copy) << c.what;
  }
}

}  // namespace
}  // namespace pc
