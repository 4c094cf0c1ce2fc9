/*
 * Turns the anchor pair into a wait, anchoring afresh when none is set or lag passes kMaxLag.
 */
#include "timeline/playback_clock.h"

namespace pc {

Micros PlaybackClock::Until(Micros t, Micros wall) {
  if (!anchor_) anchor_ = Pair{t, wall};
  const Micros left = anchor_->wall + speed_.WallFor(t - anchor_->t) - wall;
  if (left >= 0) return left;
  if (left < -kMaxLag) anchor_ = Pair{t, wall};
  return 0;
}

}  // namespace pc
