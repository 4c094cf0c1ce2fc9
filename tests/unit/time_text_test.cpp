/*
 * Checks ParseTime against a table of texts shared through a file, and the wording of its two
 * refusals. ReadTimeCases turns each line into a case, Parsed puts the parser's answer in the
 * table's own terms, and the test compares the two as strings. A missing file yields no cases,
 * which the minimum count catches.
 */
#include "clock/time_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace pc {
namespace {

// A line of time_texts.txt: a quoted text and what it reads as.
struct TimeCase {
  std::string text;
  std::string expected;  // microseconds, "bad" or "late"
  int line = 0;
};

std::vector<TimeCase> ReadTimeCases() {
  std::ifstream in(CARTOONS_TIME_TEXTS);
  std::vector<TimeCase> cases;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    // For "1m30s" 90000000 the closing quote is at 6 and the result at 8, so the text is the 5
    // characters from 1. Without a closing quote, close + 1 wraps to 0, which does no harm because
    // close is tested below.
    const std::size_t close = line.find('"', 1);
    const std::size_t result = line.find_first_not_of(' ', close + 1);
    if (line[0] != '"' || close == std::string::npos || result == std::string::npos) {
      ADD_FAILURE() << "time_texts.txt line " << number << " is not \"TEXT\" RESULT: " << line;
      continue;
    }
    cases.push_back({line.substr(1, close - 1), line.substr(result), number});
  }
  return cases;
}

// What the parser makes of `text`, as the table writes it.
std::string Parsed(const std::string& text) {
  const Expected<Micros> t = ParseTime(text);
  if (t) return std::to_string(*t);
  if (t.error().message == kTimeTooLate) return "late";
  EXPECT_EQ(t.error().message, kTimeHint) << '"' << text << '"';
  return "bad";
}

TEST(ParseTime, ReadsEveryTextOfTheSharedTableAsItSays) {
  const std::vector<TimeCase> cases = ReadTimeCases();
  ASSERT_GT(cases.size(), 50u) << "expected the table at " << CARTOONS_TIME_TEXTS;
  for (const TimeCase& c : cases) {
    EXPECT_EQ(Parsed(c.text), c.expected)
        << "time_texts.txt line " << c.line << ": \"" << c.text << "\"";
  }
}

TEST(ParseTime, SaysWhyATimeIsRefused) {
  EXPECT_EQ(ParseTime("601m").error().message, "more than 600m, the longest run");
  EXPECT_EQ(ParseTime("soon").error().message,
            "expected a time such as 90, 90s, 1m30s, 1:30, 1500ms or 12.5s");
}

}  // namespace
}  // namespace pc
