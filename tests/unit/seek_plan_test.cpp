// How the player goes to a moment, from where it is: one row a case.
#include "timeline/seek_plan.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// Times here count microseconds, so 20 * kS is 20,000,000.
constexpr Micros kS = kMicrosPerSecond;
using Go = SeekPlan::Go;

SeekPlan Plan(Go go, Micros target) {
  SeekPlan plan;
  plan.go = go;
  plan.target = target;
  return plan;
}

// The rows expect the wait in branch_at whichever way the plan goes, and answer_wait true only
// where the player hurries on past it.
SeekPlan WithWait(SeekPlan plan, Micros wait, bool answer) {
  plan.branch_at = wait;
  plan.answer_wait = answer;
  return plan;
}

// Asking for 30 s at the end at 10 s expects the target cut to 10 s and this flag set; asking for
// exactly 10 s leaves the flag unset.
SeekPlan PastEnd(SeekPlan plan) {
  plan.past_end = true;
  return plan;
}

TEST(PlanSeek, GoesOnBackOrStaysAsWhereThePlayerIsAllows) {
  // Live at 10 s (the retrace of 10 s on view, 70 Hz), unless said.
  const SeekFrom live{.phase = Live{}, .position = 10 * kS, .retrace = 10 * kS};
  // Position follows the retrace, so a row can't have the two disagree; with no wait given,
  // unanswered_wait is empty.
  const auto from = [&](PlayPhase phase, std::optional<Micros> wait = std::nullopt,
                        Micros retrace = 10 * kS) {
    SeekFrom f = live;
    f.phase = phase;
    f.retrace = retrace;
    f.position = retrace;
    f.unanswered_wait = wait;
    return f;
  };
  struct Case {
    const char* what;
    SeekFrom from;
    Micros t;
    SeekPlan plan;
  };
  // At 70 Hz a retrace lasts about 14,286 microseconds, so 5000 past 10 s is still the picture on
  // view and 15000 past it is the next one.
  const Case cases[] = {
      {"ahead", live, 20 * kS, Plan(Go::kHurryOn, 20 * kS)},
      {"behind", live, 5 * kS, Plan(Go::kRunAgain, 5 * kS)},
      {"on view: the same retrace", live, 10 * kS + 5000, Plan(Go::kStay, 10 * kS + 5000)},
      {"the next retrace", live, 10 * kS + 15000, Plan(Go::kHurryOn, 10 * kS + 15000)},
      {"before the start", live, -3 * kS, Plan(Go::kRunAgain, 0)},
      {"at the end, after it", from(AtEnd{0}), 30 * kS, PastEnd(Plan(Go::kStay, 10 * kS))},
      {"at the end, to it", from(AtEnd{0}), 10 * kS, Plan(Go::kStay, 10 * kS)},
      {"at the end, back", from(AtEnd{0}), 4 * kS, Plan(Go::kRunAgain, 4 * kS)},
      {"landing elsewhere, to the moment on view", from(CatchingUp{30 * kS}), 10 * kS,
       Plan(Go::kHurryOn, 10 * kS)},
      {"a restart asked for, ahead", from(CatchingUp{2 * kS, true}), 20 * kS,
       Plan(Go::kRunAgain, 20 * kS)},
      {"ahead of a wait left alone", from(Live{}, 9500 * kMicrosPerMilli), 20 * kS,
       WithWait(Plan(Go::kHurryOn, 20 * kS), 9500 * kMicrosPerMilli, true)},
      {"back from a wait left alone", from(Live{}, 9500 * kMicrosPerMilli), 5 * kS,
       WithWait(Plan(Go::kRunAgain, 5 * kS), 9500 * kMicrosPerMilli, false)},
      {"ahead of a wait left alone to its answer", from(Live{}, 9 * kS), 20 * kS,
       WithWait(Plan(Go::kRunAgain, 20 * kS), 9 * kS, false)},
  };
  // Whole plans are compared, so a row without WithWait or PastEnd also demands that those fields
  // keep their defaults.
  for (const Case& c : cases) EXPECT_EQ(PlanSeek(c.from, c.t), c.plan) << c.what;
}

}  // namespace
}  // namespace pc
