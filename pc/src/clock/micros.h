// Virtual time in microseconds since the program started.
#pragma once

#include <cstdint>
#include <limits>

namespace pc {

using Micros = std::int64_t;
inline constexpr Micros kNever = std::numeric_limits<Micros>::max();

inline constexpr Micros kMicrosPerMilli = 1000;
inline constexpr Micros kMicrosPerSecond = 1000000;

}  // namespace pc
