// PlaybackClock: when a moment of virtual time is due on the wall clock while
// a cartoon plays at a speed, with pauses. The clock is anchored at a pair of
// times (a virtual moment shown at a wall moment); from there virtual time
// runs `speed` times as fast as the wall clock. Pausing, a new speed and a
// seek anchor it again. A frontend sleeps until a retrace is due and never
// sleeps when it is late; when it falls more than kMaxLag behind (a stall),
// the anchor slips to the present instead of racing through the missed
// frames.
#pragma once

#include <optional>

#include "clock/micros.h"
#include "timeline/speed.h"

namespace pc {

class PlaybackClock {
 public:
  static constexpr Micros kMaxLag = 100000;

  // Virtual time `t` is on view at wall time `wall`, and from then on.
  void Anchor(Micros t, Micros wall) { anchor_ = {t, wall}; }
  // Forgets the anchor: the next Until anchors at its own moment.
  void Drop() { anchor_.reset(); }
  void SetSpeed(Speed speed) { speed_ = speed; }
  Speed speed() const { return speed_; }

  // Wall microseconds from `wall` until virtual time t is due; 0 when it is
  // due or late.
  Micros Until(Micros t, Micros wall);

 private:
  struct Pair {
    Micros t;
    Micros wall;
  };
  std::optional<Pair> anchor_;
  Speed speed_ = kNormalSpeed;
};

}  // namespace pc
