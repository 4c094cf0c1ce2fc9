#include "clock/pacer.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// A wall clock the test moves by hand.
struct FakeWall {
  Micros now = 5000000;
};

TEST(Pacer, FramesAreDueAtStartPlusVirtualTime) {
  FakeWall wall;
  Pacer pacer([&wall] { return wall.now; });
  EXPECT_EQ(pacer.Until(0), 0) << "the first frame starts the clock";
  EXPECT_EQ(pacer.Until(14286), 14286);
  wall.now += 10000;
  EXPECT_EQ(pacer.Until(14286), 4286);
  wall.now += 4286;
  EXPECT_EQ(pacer.Until(14286), 0);
}

TEST(Pacer, SmallLagIsMadeUpWithoutSleeping) {
  FakeWall wall;
  Pacer pacer([&wall] { return wall.now; });
  pacer.Until(0);
  wall.now += 50000;  // 50 ms late for the frame at 20 ms
  EXPECT_EQ(pacer.Until(20000), 0);
  // The mapping is kept: the frame at 80 ms is due 30 ms from now.
  EXPECT_EQ(pacer.Until(80000), 30000);
}

TEST(Pacer, StallSlipsTheMappingInsteadOfRacing) {
  FakeWall wall;
  Pacer pacer([&wall] { return wall.now; });
  pacer.Until(0);
  wall.now += 2000000;  // a two-second stall before the frame at 14 ms
  EXPECT_EQ(pacer.Until(14000), 0);
  // The next frame comes one frame period later, not at once.
  EXPECT_EQ(pacer.Until(28000), 14000);
}

}  // namespace
}  // namespace pc
