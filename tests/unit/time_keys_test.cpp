// The table of the time keys: the repeat rule is a column of each key's
// row, and RepeatsWhenHeld answers for a command, so the keys of one
// command must agree on it.
#include "timeline/time_keys.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(TimeKeys, TheKeysOfOneCommandRepeatAlike) {
  for (const TimeKey& k : TimeKeys()) {
    EXPECT_EQ(k.repeats, RepeatsWhenHeld(k.command)) << k.keys << " (" << k.what << ")";
  }
}

}  // namespace
}  // namespace pc
