#include "timeline/playback_clock.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

constexpr Micros kWall = 5000000;

TEST(PlaybackClock, FramesAreDueAtTheAnchorPlusVirtualTime) {
  PlaybackClock clock;
  EXPECT_EQ(clock.Until(0, kWall), 0) << "the first frame anchors the clock";
  EXPECT_EQ(clock.Until(14286, kWall), 14286);
  EXPECT_EQ(clock.Until(14286, kWall + 10000), 4286);
  EXPECT_EQ(clock.Until(14286, kWall + 14286), 0);
}

TEST(PlaybackClock, SmallLagIsMadeUpWithoutSleeping) {
  PlaybackClock clock;
  clock.Until(0, kWall);
  // 50 ms late for the frame at 20 ms.
  EXPECT_EQ(clock.Until(20000, kWall + 50000), 0);
  // The mapping is kept: the frame at 80 ms is due 30 ms from now.
  EXPECT_EQ(clock.Until(80000, kWall + 50000), 30000);
}

TEST(PlaybackClock, StallSlipsTheMappingInsteadOfRacing) {
  PlaybackClock clock;
  clock.Until(0, kWall);
  // A two-second stall before the frame at 14 ms.
  EXPECT_EQ(clock.Until(14000, kWall + 2000000), 0);
  // The next frame comes one frame period later, not at once.
  EXPECT_EQ(clock.Until(28000, kWall + 2000000), 14000);
}

TEST(PlaybackClock, AtASpeedVirtualTimeGoesThatManyTimesAsFast) {
  struct Case {
    Speed speed;
    Micros wall_for_a_second;
  };
  for (const Case c : {Case{{1, 4}, 4000000}, Case{{2, 1}, 500000}, Case{{16, 1}, 62500}}) {
    PlaybackClock clock;
    clock.SetSpeed(c.speed);
    clock.Anchor(10000000, kWall);
    EXPECT_EQ(clock.Until(11000000, kWall), c.wall_for_a_second) << SpeedText(c.speed);
  }
}

}  // namespace
}  // namespace pc
