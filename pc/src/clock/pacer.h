// Real-time pacing: virtual time t is due at wall time start + t, the start
// being taken at the first frame. A frontend sleeps until a frame is due and
// never sleeps when it is late. When the host falls more than kMaxLag behind
// (a stall), the mapping slips to the present instead of racing through the
// missed frames to catch up.
#pragma once

#include <functional>
#include <optional>

#include "clock/micros.h"

namespace pc {

class Pacer {
 public:
  static constexpr Micros kMaxLag = 100000;

  // `wall_now` reads a monotonic wall clock in microseconds.
  explicit Pacer(std::function<Micros()> wall_now);

  // Wall microseconds left until virtual time t is due; 0 when it is due or
  // late.
  Micros Until(Micros t);

  // Reads the host's monotonic clock.
  static Micros SteadyNow();

 private:
  std::function<Micros()> wall_now_;
  std::optional<Micros> start_;
};

}  // namespace pc
