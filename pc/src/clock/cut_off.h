// The cut-off of a recorded run (the launcher's --until, CARTOONS_UNTIL): a
// time (clock/time_text.h) of at most kLongestCutOff, 30 minutes unless one
// is given. The longest cartoon ends within 20 minutes (river); 10 hours
// leave room for one that runs until a key, and keep its sound within what
// a WAV file holds (4 GiB, 13.5 hours at 44.1 kHz).
//
//   Expected<Micros> until = ParseCutOff("90s");
#pragma once

#include <string_view>

#include "base/expected.h"
#include "clock/micros.h"

namespace pc {

inline constexpr Micros kDefaultCutOff = 30 * 60 * kMicrosPerSecond;
inline constexpr Micros kLongestCutOff = 10 * 60 * 60 * kMicrosPerSecond;
inline constexpr const char* kLongestCutOffText = "600m";

// An error saying what is wrong with a text that is not a time, or a time
// beyond kLongestCutOff.
Expected<Micros> ParseCutOff(std::string_view text);

}  // namespace pc
