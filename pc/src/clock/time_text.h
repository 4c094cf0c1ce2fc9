// Times written as text: a number with the unit ms, s or m ("800ms", "2.5s",
// "1m"), as key scripts and the launcher's options give them.
#pragma once

#include <string_view>

#include "base/expected.h"
#include "clock/micros.h"

namespace pc {

// What a time must look like, for messages.
inline constexpr const char* kTimeHint =
    "expected a number with unit ms, s or m, e.g. 800ms, 2.5s, 1m";

// An error (its message kTimeHint) for anything else: no unit, negative, not
// a number, too large.
Expected<Micros> ParseTime(std::string_view text);

}  // namespace pc
