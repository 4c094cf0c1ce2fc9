/*
 * Checks how times with a unit, such as "2.5s", become whole microseconds, and how the cut-off
 * option limits them. Tables pair a text with the expected time or with nothing for a refusal, and
 * the helpers turn results into optionals that can be compared and printed. Error messages are
 * checked only for the cut-off, where the reason for a refusal matters.
 */
#include "clock/time_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "clock/cut_off.h"

namespace pc {
namespace {

struct TimeCase {
  std::string text;
  std::optional<Micros> expected;
};

// The parsed time, or nothing for an error.
std::optional<Micros> Parsed(std::string_view text) {
  // The error message is dropped here, so a refusal compares equal to nullopt whatever its reason.
  const Expected<Micros> t = ParseTime(text);
  return t ? std::optional<Micros>(*t) : std::nullopt;
}

std::string Show(std::optional<Micros> t) {
  return t ? std::to_string(*t) + " us" : "nothing";
}

TEST(ParseTime, ReadsNumbersWithTheirUnit) {
  // Half a microsecond rounds up: 0.0005ms is 0.5 us and gives 1, while 0.4 us gives 0. The last
  // entry is the largest whole number of minutes that fits 64 signed bits, 9223372036800000000 us.
  const TimeCase cases[] = {
      {"0ms", 0},
      {"800ms", 800000},
      {"1s", 1000000},
      {"2.5s", 2500000},
      {".5s", 500000},
      {"1m", 60000000},
      {"1.25m", 75000000},
      {"30m", 1800000000},
      {"0.001ms", 1},
      {"0.0004ms", 0},  // rounds to the nearest microsecond
      {"0.0005ms", 1},
      {"1.0000000000001s", 1000000},  // digits far below a microsecond
      {"153722867280m", 153722867280LL * 60000000},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(Parsed(c.text), c.expected)
        << c.text << ": expected " << Show(c.expected) << ", got " << Show(Parsed(c.text));
  }
}

TEST(ParseTime, RejectsAnythingElse) {
  // 153722867281m is one minute more than fits 64 signed bits. It must be refused, not wrapped
  // round to a negative time.
  const std::string bad[] = {"",
                             "5",
                             "ms",
                             "-1s",
                             "+1s",
                             "1.s",
                             "1 s",
                             " 1s",
                             "1s ",
                             "1h",
                             "1S",
                             "1sec",
                             "1e3ms",
                             "inf",
                             "1..2s",
                             "1.2.3s",
                             "0x10ms",
                             "1,5s",
                             "99999999999999999999ms",
                             "153722867281m",
                             "9223372036854775807ms"};
  for (const std::string& text : bad) {
    EXPECT_EQ(Parsed(text), std::nullopt)
        << '"' << text << "\": expected nothing, got " << Show(Parsed(text));
  }
}

TEST(ParseCutOff, TakesTimesUpToTenHoursAndSaysWhyItRefusesMore) {
  // The limit itself is accepted, in either unit: 600m and 36000s are both 36000000000 us. One
  // microsecond more, 36000.000001s, is refused.
  const TimeCase cases[] = {
      {"1s", 1000000},
      {"600m", kLongestCutOff},
      {"36000s", kLongestCutOff},
      {"600.00001m", std::nullopt},  // 600 us more
      {"36000.000001s", std::nullopt},
      {"153722867280m", std::nullopt},
      {"10", std::nullopt},
  };
  for (const TimeCase& c : cases) {
    const Expected<Micros> t = ParseCutOff(c.text);
    EXPECT_EQ(t ? std::optional<Micros>(*t) : std::nullopt, c.expected) << c.text;
  }
  // Both texts are refused, but for different reasons: 601m is a valid time over the limit, while
  // "10" has no unit and gets the hint on how to write a time.
  EXPECT_EQ(ParseCutOff("601m").error().message, "more than 600m, the longest cut-off");
  EXPECT_EQ(ParseCutOff("10").error().message, kTimeHint);
}

}  // namespace
}  // namespace pc
