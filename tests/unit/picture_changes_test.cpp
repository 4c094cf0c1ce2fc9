// Where the picture changes, as runs that drew saw it: the steps' rule. A
// stretch seen after a ghost knows nothing of its first retrace, the start
// of a run is a change, and other keys from a moment on forget what was
// seen from then.
#include "timeline/picture_changes.h"

#include <gtest/gtest.h>

#include <optional>

#include "keyboard/key_stroke.h"

namespace pc {
namespace {

constexpr KeyStroke kX{'x', 0x2D};

// Retraces 0, 10, 20 ... 100 seen by a run from the start, the picture
// changing at 0 (the start), 30 and 70.
PictureChanges SeenFromTheStart() {
  PictureChanges changes;
  changes.SawStart(0);
  for (Micros t = 10; t <= 100; t += 10) changes.Saw(t - 10, t, t == 30 || t == 70);
  return changes;
}

TEST(PictureChanges, StepsFindTheChangesWithinWhatWasSeen) {
  const PictureChanges changes = SeenFromTheStart();
  const struct {
    Micros from;
    std::optional<Micros> before, after;
  } cases[] = {
      {50, 30, 70},
      {70, 30, std::nullopt},
      {30, 0, 70},
      {10, 0, 30},
      {0, std::nullopt, 30},
      // Past what was seen: nothing is known.
      {150, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(changes.Before(c.from), c.before) << "before " << c.from;
    EXPECT_EQ(changes.After(c.from), c.after) << "after " << c.from;
  }
  EXPECT_TRUE(changes.IsChange(70));
  EXPECT_FALSE(changes.IsChange(60));
}

TEST(PictureChanges, AfterAGhostTheFirstRetraceDrawnBeginsWhatIsKnown) {
  PictureChanges changes;
  // Drawn from a copy at 200: whether 200 changed is not known.
  for (Micros t = 210; t <= 260; t += 10) changes.Saw(t - 10, t, t == 240);
  EXPECT_EQ(changes.Before(230), std::nullopt);
  EXPECT_EQ(changes.KnownFrom(230), 200);
  EXPECT_EQ(changes.Before(260), 240);
  // A run from further back joins the two.
  for (Micros t = 160; t <= 200; t += 10) changes.Saw(t - 10, t, t == 180);
  EXPECT_EQ(changes.Before(230), 180);
  EXPECT_EQ(changes.KnownFrom(230), 150);
}

TEST(PictureChanges, OtherKeysForgetWhatWasSeenFromTheirMoment) {
  PictureChanges changes = SeenFromTheStart();
  RunKeys keys;
  keys.Add({55, kX});
  changes.Follow(keys);
  EXPECT_EQ(changes.Before(50), 30) << "before the key, as seen";
  EXPECT_EQ(changes.After(50), std::nullopt) << "after it, not known";
  EXPECT_FALSE(changes.IsChange(70));
  // The same keys again change nothing.
  for (Micros t = 60; t <= 80; t += 10) changes.Saw(t - 10, t, t == 80);
  changes.Follow(keys);
  EXPECT_EQ(changes.After(50), 80);
}

}  // namespace
}  // namespace pc
