/*
 * Checks a requested frequency before storing anything, so 0 or 18 (divisor 66287) leaves the
 * state alone.
 */
#include "speaker/speaker.h"

namespace pc {

std::optional<double> Speaker::Sound(std::uint16_t hz) {
  if (hz == 0) return std::nullopt;
  const auto divisor = static_cast<std::uint32_t>(kTimerHz / hz);
  if (divisor > 0xFFFF) return std::nullopt;
  divisor_ = static_cast<std::uint16_t>(divisor);
  gate_open_ = true;
  return frequency();
}

}  // namespace pc
