// The cut-off of a recorded run (the launcher's --until, CARTOONS_UNTIL): a
// time (clock/time_text.h, so at most kLongestTime), 30 minutes unless one
// is given. The longest cartoon ends within 20 minutes (river); 10 hours
// leave room for one that runs until a key, and keep its sound within what
// a WAV file holds (4 GiB, 13.5 hours at 44.1 kHz).
#pragma once

#include "clock/micros.h"

namespace pc {

inline constexpr Micros kDefaultCutOff = 30 * 60 * kMicrosPerSecond;

}  // namespace pc
