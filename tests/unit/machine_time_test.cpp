// Virtual time, the keyboard buffer and the speaker as the machine runs a
// program: pauses, the BIOS wait, waits for keys, extended keys, tones.
#include <gtest/gtest.h>

#include "machine/machine.h"
#include "machine_harness.h"
#include "pc/bios.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace pc::testing {
namespace {

using Kind = MachineEvent::Kind;

// The program body stores clock readings in locals captured by reference, and the checks follow
// once the run is over.
TEST(VirtualTime, DelayAndBiosWaitAdvanceTheClock) {
  FakeRun run;
  Micros after_delay = 0, after_wait = 0, after_zero = 0;
  RunOnMachine(run, [&] {
    Delay(1500);
    after_delay = Machine::Get().now();
    Delay(0);
    after_zero = Machine::Get().now();
    BiosWait(50000);  // whole ticks of 1/1024 s: 52 ticks
    after_wait = Machine::Get().now();
  });
  EXPECT_EQ(after_delay, 1500000);
  EXPECT_EQ(after_zero, 1500000);
  // 50000 us is 51.2 ticks, rounded up to 52; 52 / 1024 s is 50781.25 us, and the clock keeps the
  // whole microseconds.
  EXPECT_EQ(after_wait - after_delay, 50781);
}

TEST(VirtualTime, TheDefaultProfileChargesDrawingTime) {
  FakeRun run;
  run.profile = "period";
  Micros before = 0, after = 0;
  RunOnMachine(run, [&] {
    before = Machine::Get().now();
    // A single poll with no key waiting must already cost time under this profile; the test fixes
    // no amount.
    KeyPressed();
    after = Machine::Get().now();
  });
  EXPECT_GT(after, before);
}

TEST(VirtualTime, RetracesComeAtTheTextModesRate) {
  FakeRun run;
  RunOnMachine(run, [&] { Delay(1000); });
  EXPECT_EQ(run.retraces, 1 + 70);  // the first at t = 0
}

TEST(VirtualTime, ACutOffRunEndsWith124AtTheDeadline) {
  FakeRun run;
  run.until = 2000000;
  // No keys are scripted, so this call can end only through the deadline.
  RunOnMachine(run, [&] { ReadKey(); });
  EXPECT_EQ(run.exit_code, 124);
  EXPECT_EQ(run.end_time, 2000000);
}

TEST(Keyboard, ExtendedKeyComesAsZeroThenItsScanCode) {
  FakeRun run;
  run.keys = {{1000, {0, 0x4D}}, {2000, {'a', 0x1E}}};
  std::vector<int> got;
  bool pending_between = false;
  RunOnMachine(run, [&] {
    got.push_back(ReadKey());
    // The zero was only half of the key. The scan code is still pending, so KeyPressed is true and
    // the next ReadKey returns without a wait, which is why three reads make two waits.
    pending_between = KeyPressed();
    got.push_back(ReadKey());
    got.push_back(ReadKey());
  });
  EXPECT_EQ(got, (std::vector<int>{0, 0x4D, 'a'}));
  EXPECT_TRUE(pending_between);
  EXPECT_EQ(run.Events(Kind::kWait).size(), 2u) << "waits at the first and third call";
}

TEST(Keyboard, KeyPressedDoesNotConsumeAndTheBufferHoldsFifteen) {
  FakeRun run;
  // All twenty are due at once, so the last five find the buffer full and are lost. None has ascii
  // 0, so each takes one read and the count equals the keys held.
  for (int i = 0; i < 20; ++i) run.keys.push_back({0, {static_cast<std::uint8_t>('a' + i), 0}});
  int count = 0;
  RunOnMachine(run, [&] {
    while (KeyPressed()) {
      ReadKey();
      ++count;
    }
  });
  EXPECT_EQ(count, 15);
}

// The exit event counts keys, not reads: three keys need four reads here, and an extended key
// counts as waiting until its second half is read.
TEST(Keyboard, TheExitTellsHowManyKeysWereLeftUnread) {
  const struct {
    const char* what;
    int reads;
    int waiting;
  } cases[] = {
      {"all three keys unread", 0, 3},
      {"the extended key's second half unread", 1, 3},
      {"the extended key read", 2, 2},
      {"every key read", 4, 0},
  };
  for (const auto& c : cases) {
    FakeRun run;
    run.keys = {{0, {0, 0x4D}}, {0, {'a', 0x1E}}, {0, {'b', 0x30}}};
    RunOnMachine(run, [&] {
      // Lets the keys due at 0 arrive even in the case that reads nothing.
      Delay(1);
      for (int i = 0; i < c.reads; ++i) ReadKey();
    });
    const auto exits = run.Events(Kind::kExit);
    ASSERT_EQ(exits.size(), 1u) << c.what;
    EXPECT_EQ(exits[0].keys_waiting, c.waiting) << c.what;
  }
}

TEST(Keyboard, ReadLnEchoesAndReturnsTheLine) {
  FakeRun run;
  run.keys = {
      {0, {'h', 0x23}}, {0, {'x', 0x2D}}, {0, {8, 0x0E}}, {0, {'i', 0x17}}, {0, {13, 0x1C}}};
  std::string line;
  // Backspace takes back the x, leaving "hi"; the console text shows the edited line, not the keys
  // typed.
  RunOnMachine(run, [&] { line = ReadLn(); });
  EXPECT_EQ(line, "hi");
  std::string console;
  for (const auto& e : run.Events(Kind::kConsole)) console += e.console;
  EXPECT_EQ(console, "hi\n");
}

TEST(Speaker, LowFrequenciesChangeNothingAndTonesAreTimerQuantised) {
  FakeRun run;
  // The divisor for 18 Hz would be 66287, more than a 16-bit timer count holds. At 12005 Hz it is
  // 99.39, cut to 99, so the tone really sounds at about 12052 Hz.
  RunOnMachine(run, [&] {
    Sound(18);
    Sound(0);
    Sound(12005);
    NoSound();
  });
  const auto sounds = run.Events(Kind::kSound);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].hz, 12005);
  EXPECT_NEAR(sounds[0].actual_hz, 1193182.0 / 99, 1e-6);  // divisor 1193182 / 12005 = 99
  EXPECT_EQ(run.Events(Kind::kNoSound).size(), 1u);
}

}  // namespace
}  // namespace pc::testing
