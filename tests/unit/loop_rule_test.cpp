// What a player plays again: the whole cartoon at its end, a stretch each
// time playing reaches its end, set and cleared by the loop keys.
#include "timeline/loop_rule.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(LoopRule, TheKeysSetTheStretchAndAlt_LClearsIt) {
  const Loop whole = Toggled(Loop{});
  EXPECT_EQ(whole, (Loop{.whole = true}));
  EXPECT_EQ(Toggled(whole), Loop{}) << "Alt+L again: nothing loops";
  const Loop stretch = WithUntil(WithFrom(Loop{}, 10), 30);
  EXPECT_TRUE(stretch.Stretch());
  EXPECT_EQ(Toggled(stretch), Loop{}) << "Alt+L with a stretch set: nothing loops";
  EXPECT_EQ(WithFrom(stretch, 40), (Loop{.from = 40})) << "a start after the end drops the end";
  EXPECT_EQ(WithUntil(Loop{}, 30), (Loop{.from = 0, .until = 30}))
      << "an end alone: from the start";
  EXPECT_EQ(WithUntil(Loop{.from = 50}, 30), (Loop{.from = 0, .until = 30}));
}

TEST(LoopRule, PlayingGoesBackOnceItReachesTheEndOfTheStretch) {
  const Loop stretch{.from = 10, .until = 30};
  const struct {
    Micros before, t;
    std::optional<Micros> back;
  } cases[] = {
      {20, 29, std::nullopt},
      {20, 30, 10},
      {29, 31, 10},
      // A seek that landed after the end plays on from there.
      {31, 40, std::nullopt},
      {0, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoopBackAt(stretch, c.before, c.t), c.back) << c.before << " to " << c.t;
  }
  EXPECT_EQ(LoopBackAt(Loop{.whole = true}, 20, 30), std::nullopt);
  EXPECT_EQ(LoopAtEnd(stretch), 10);
  EXPECT_EQ(LoopAtEnd(Loop{.whole = true}), 0);
  EXPECT_EQ(LoopAtEnd(Loop{.from = 10}), std::nullopt) << "a start alone loops nothing";
  EXPECT_EQ(LoopAtEnd(Loop{}), std::nullopt);
}

}  // namespace
}  // namespace pc
