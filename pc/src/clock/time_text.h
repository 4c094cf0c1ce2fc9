// Times written as text, one format wherever a time is given (the
// launcher's options, the settings, key scripts, the page's address):
//
//   90  12.5        seconds
//   90s 800ms 2m    a number with the unit s, ms or m
//   1m30s 2s500ms   whole numbers with units from the largest down, added
//                   up (the last may have a fraction: 1m30.5s)
//   1:30 1:30.5     minutes and seconds, the seconds two digits below 60
//
// A time is at most kLongestTime (10 hours), the longest a run goes on;
// it is rounded to the microsecond. The page's parser (web/site/moment.js)
// reads exactly the same texts, both tested on one table of cases
// (tests/unit/time_texts.txt).
//
//   Expected<Micros> t = ParseTime("1m30s");  // 90000000
#pragma once

#include <string>
#include <string_view>

#include "base/expected.h"
#include "clock/micros.h"

namespace pc {

inline constexpr Micros kLongestTime = 10 * 60 * 60 * kMicrosPerSecond;

// The error of a text that is not a time, and of one later than
// kLongestTime.
inline constexpr const char* kTimeHint =
    "expected a time such as 90, 90s, 1m30s, 1:30, 1500ms or 12.5s";
inline constexpr const char* kTimeTooLate = "more than 600m, the longest run";

Expected<Micros> ParseTime(std::string_view text);

// A moment as minutes and seconds to the millisecond, "2m10.500s", which
// ParseTime reads back: rounded up, so that it names the picture on view
// at t (the next retrace is more than a millisecond later).
std::string MomentText(Micros t);

}  // namespace pc
