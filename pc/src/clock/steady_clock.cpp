/*
 * Reads std::chrono::steady_clock in microseconds; its epoch is arbitrary, so only differences
 * between readings mean anything.
 */
#include "clock/steady_clock.h"

#include <chrono>

namespace pc {

Micros SteadyNow() {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  return duration_cast<microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace pc
