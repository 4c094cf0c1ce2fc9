/*
 * Maps virtual to wall time through one offset, fixed at the first Until call.
 */
#include "clock/pacer.h"

#include <chrono>
#include <utility>

namespace pc {

Pacer::Pacer(std::function<Micros()> wall_now) : wall_now_(std::move(wall_now)) {}

Micros Pacer::Until(Micros t) {
  const Micros wall = wall_now_();
  if (!start_) start_ = wall - t;
  const Micros left = *start_ + t - wall;
  if (left >= 0) return left;
  // With offset 0 and t 1000000, wall 1050000 keeps the offset, but wall 1200000 moves it to
  // 200000.
  if (left < -kMaxLag) start_ = wall - t;
  return 0;
}

Micros Pacer::SteadyNow() {
  using std::chrono::duration_cast;
  using std::chrono::microseconds;
  return duration_cast<microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace pc
