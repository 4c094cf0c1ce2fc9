// What a player hands a resumed run: as bytes and back the same, and
// anything the encoder would not write refused.
#include "timeline/player_knowledge.h"

#include <gtest/gtest.h>

#include <cstring>

namespace pc {
namespace {

constexpr Micros kS = kMicrosPerSecond;
constexpr KeyStroke kX{'x', 0x2D};
constexpr KeyStroke kEnter{13, 0x1C};

PlayerKnowledge Sample() {
  PlayerKnowledge k;
  k.keys.Add({1 * kS, kX, false});
  k.keys.Add({3 * kS, kEnter, true});
  k.keys.Reach(5 * kS);
  RunMap recorders;
  recorders.Learn({2 * kS, RunMark::Kind::kWait});
  recorders.LearnEnd({9 * kS, 0});
  k.course.StartFrom(recorders);
  k.course.Learn(k.keys, {4 * kS, RunMark::Kind::kGraphicsMode});
  k.changes.Follow(k.keys);
  k.changes.SawStart(0);
  k.changes.Saw(0, 14286, true);
  k.changes.Saw(14286, 28571, false);
  // The second kept in a wait, before its answer.
  k.checkpoints.Add(k.checkpoints.Name(), 4 * kS, k.keys, std::nullopt);
  k.checkpoints.Add(k.checkpoints.Name(), 8 * kS, k.keys, 7500 * kMicrosPerMilli);
  k.phase = CatchingUp{7 * kS};
  k.step = StepSearch{.back = true, .from = 7 * kS, .known_from = 5 * kS};
  k.loop = Loop{.whole = false, .from = 2 * kS, .until = 6 * kS};
  k.speed = {2, 1};
  k.paused = true;
  k.help = true;
  k.viewer_keys = {kX};
  k.seek_began = 123;
  k.last_look = 456;
  k.last_picture_wall = 789;
  k.console_printed = 2;
  k.survey_text = {"a", "b\n", "c"};
  return k;
}

TEST(PlayerKnowledge, AsBytesAndBackIsTheSame) {
  const PlayerKnowledge sample = Sample();
  const std::vector<std::uint8_t> bytes = EncodeKnowledge(sample);
  const Expected<PlayerKnowledge> back = DecodeKnowledge(bytes);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(EncodeKnowledge(*back), bytes);
  EXPECT_EQ(back->keys.keys(), sample.keys.keys());
  EXPECT_EQ(back->keys.horizon(), 5 * kS);
  EXPECT_EQ(back->course.For(back->keys), sample.course.For(sample.keys));
  EXPECT_EQ(back->changes.Before(28571), 14286);
  EXPECT_EQ(back->checkpoints.kept(), sample.checkpoints.kept());
  EXPECT_TRUE(back->checkpoints.keys().Serves(1, sample.keys));
  EXPECT_EQ(std::get<CatchingUp>(back->phase), std::get<CatchingUp>(sample.phase));
  EXPECT_EQ(back->step, sample.step);
  EXPECT_EQ(back->loop, sample.loop);
  EXPECT_EQ(back->speed, sample.speed);
  EXPECT_EQ(back->viewer_keys, sample.viewer_keys);
  EXPECT_EQ(back->survey_text, sample.survey_text);
}

TEST(PlayerKnowledge, ShortOrLongerBytesAreRefused) {
  std::vector<std::uint8_t> bytes = EncodeKnowledge(Sample());
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(DecodeKnowledge(std::span(bytes).first(n))) << n << " of " << bytes.size();
  }
  bytes.push_back(0);
  const Expected<PlayerKnowledge> longer = DecodeKnowledge(bytes);
  ASSERT_FALSE(longer);
  EXPECT_NE(longer.error().message.find("not valid"), std::string::npos);
}

// Whatever a byte is changed to, the decoder either refuses it or takes
// exactly what those bytes say: nothing is taken that would be written
// otherwise.
TEST(PlayerKnowledge, AChangedByteIsRefusedOrTakenAsItSays) {
  const std::vector<std::uint8_t> bytes = EncodeKnowledge(Sample());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> changed = bytes;
      changed[i] ^= flip;
      const Expected<PlayerKnowledge> got = DecodeKnowledge(changed);
      if (got) {
        EXPECT_EQ(EncodeKnowledge(*got), changed) << "byte " << i;
      }
    }
  }
}

// Where two knowledges differ first, as bytes.
std::size_t FirstDifference(const PlayerKnowledge& a, const PlayerKnowledge& b) {
  const std::vector<std::uint8_t> x = EncodeKnowledge(a), y = EncodeKnowledge(b);
  std::size_t i = 0;
  while (i < x.size() && i < y.size() && x[i] == y[i]) ++i;
  return i;
}

// Values the encoder never writes, put where the encoder writes that value.
TEST(PlayerKnowledge, ValuesNoPlayerHasAreRefused) {
  struct Case {
    const char* what;
    PlayerKnowledge other;  // differs from the sample where the lie goes
    std::int64_t lie;       // written there instead, in as many bytes as fit
    std::int64_t fine;      // a value taken there
    std::size_t width;
  };
  PlayerKnowledge later_key = Sample();
  later_key.keys = RunKeys{};
  later_key.keys.Add({1500000, kX, false});
  later_key.keys.Add({3 * kS, kEnter, true});
  later_key.keys.Reach(5 * kS);
  PlayerKnowledge faster = Sample();
  faster.speed = {4, 1};
  PlayerKnowledge live = Sample();
  live.phase = Live{};
  PlayerKnowledge no_step = Sample();
  no_step.step.reset();
  const Case cases[] = {
      {"keys out of order", later_key, 4 * kS, 2 * kS, sizeof(Micros)},
      {"a speed not in the table", faster, 3, 4, sizeof(std::int32_t)},
      {"a phase of no kind", live, 9, 1, 1},
      {"a flag neither set nor clear", no_step, 2, 1, 1},
  };
  const std::vector<std::uint8_t> bytes = EncodeKnowledge(Sample());
  for (const Case& c : cases) {
    std::vector<std::uint8_t> lying = bytes;
    const std::size_t at = FirstDifference(Sample(), c.other);
    ASSERT_LE(at + c.width, lying.size()) << c.what;
    std::memcpy(lying.data() + at, &c.lie, c.width);
    EXPECT_FALSE(DecodeKnowledge(lying)) << c.what;
    std::memcpy(lying.data() + at, &c.fine, c.width);
    EXPECT_TRUE(DecodeKnowledge(lying)) << c.what << ": the place is the value's";
  }
}

}  // namespace
}  // namespace pc
