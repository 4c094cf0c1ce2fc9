// KeySchedule: each key comes at its time and not before, script keys at
// their times and after waits, strings typed 100 ms apart, Enter for every
// wait without a script, and waits while a string is typed taking no item.
#include "keyboard/key_schedule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pc {
namespace {

constexpr KeyStroke kEnter{13, 0x1C};
constexpr KeyStroke kEsc{27, 0x01};
constexpr KeyStroke kSpace{' ', 0x39};

KeyStroke Letter(char c) {
  return KeyOfChar(static_cast<unsigned char>(c));
}

using TimedKeys = std::vector<std::pair<Micros, KeyStroke>>;

std::string Show(const TimedKeys& keys) {
  std::string text;
  for (const auto& [t, key] : keys) {
    text += std::to_string(t) + ":(" + std::to_string(key.ascii) + "," + std::to_string(key.scan) +
            ") ";
  }
  return text;
}

// Plays a program that begins a wait at each of `waits` against the
// schedule, polling whenever a key is due, as the machine does (keys due at
// the moment a wait begins are polled first). Every key must come at its
// due time, not a microsecond before, and every due time must bring a key.
TimedKeys Play(KeySchedule& schedule, const std::vector<Micros>& waits) {
  TimedKeys got;
  std::size_t next_wait = 0;
  for (;;) {
    const Micros due = schedule.NextDue();
    const Micros wait = next_wait < waits.size() ? waits[next_wait] : kNever;
    if (due == kNever && wait == kNever) return got;
    if (due > wait) {
      schedule.WaitBegins(waits[next_wait++]);
      continue;
    }
    EXPECT_TRUE(schedule.TakeDue(due - 1).empty()) << "a key came before its time " << due;
    const std::vector<KeyStroke> keys = schedule.TakeDue(due);
    EXPECT_FALSE(keys.empty()) << "no key came at its due time " << due;
    if (keys.empty()) return got;
    for (const KeyStroke& key : keys) got.emplace_back(due, key);
  }
}

TEST(KeySchedule, KeysComeAtTheirTimesAndAfterWaits) {
  const struct {
    const char* what;
    std::optional<std::string> script;  // none: no script given
    std::vector<Micros> waits;
    TimedKeys expected;
  } cases[] = {
      {"without a script every wait gets Enter 1 s later",
       std::nullopt,
       {100000, 2000000},
       {{1100000, kEnter}, {3000000, kEnter}}},
      {"timed keys, then wait items in turn; a wait past the items gets none",
       "wait:\"ab\",2s:Esc,500ms:x,wait:Enter",
       {3000000, 5000000, 7000000},
       {{500000, Letter('x')},
        {2000000, kEsc},
        {4000000, Letter('a')},
        {4100000, Letter('b')},
        {6000000, kEnter}}},
      // A line input waits again after every key of the string; only the
      // wait after its last key is the program's next wait.
      {"waits while a string is typed take no item",
       "wait:\"abc\",wait:Enter",
       {0, 1000010, 1100010, 1200010},
       {{1000000, Letter('a')}, {1100000, Letter('b')}, {1200000, Letter('c')}, {2200010, kEnter}}},
      // Where reading a key costs no time, a line input that ignores the key
      // waits again at the very microsecond the key came.
      {"a wait beginning as the last key comes takes the next item",
       "wait:Space,wait:Enter",
       {0, 1000000},
       {{1000000, kSpace}, {2000000, kEnter}}},
      {"keys due at once come in the script's order",
       "1s:\"ab\",1100ms:c,1100ms:d",
       {},
       {{1000000, Letter('a')},
        {1100000, Letter('b')},
        {1100000, Letter('c')},
        {1100000, Letter('d')}}},
      {"a wait at the end of time is never answered", std::nullopt, {kNever - 500000}, {}},
      {"nor are the keys of a string typed past it", "wait:\"ab\"", {kNever - 500000}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<KeySchedule> schedule;
    if (c.script) {
      const Expected<std::vector<KeyScriptItem>> items = ParseKeyScript(*c.script);
      ASSERT_TRUE(items) << items.error().message;
      schedule.emplace(*items);
    } else {
      schedule.emplace();
    }
    const TimedKeys got = Play(*schedule, c.waits);
    EXPECT_EQ(got, c.expected) << "expected " << Show(c.expected) << "\ngot      " << Show(got);
    EXPECT_EQ(schedule->NextDue(), kNever) << "expected no key left";
  }
}

}  // namespace
}  // namespace pc
