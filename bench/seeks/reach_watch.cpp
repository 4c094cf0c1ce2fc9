#include "reach_watch.h"

#include <algorithm>

namespace pc::bench {

ReachWatch::ReachWatch(Frontend& frontend, SeekRound& round)
    : frontend_(frontend), round_(&round), reach_(own_reach_) {
  round_->FollowReach(&reach_);
}

ReachWatch::ReachWatch(Frontend& frontend, Micros& reach) : frontend_(frontend), reach_(reach) {}

void ReachWatch::OnRunStart() {
  if (round_ != nullptr) round_->RunStarted();
  frontend_.OnRunStart();
}

void ReachWatch::OnRetrace(Micros t, const Screen& screen, bool changed) {
  // Noted before the frontend acts on it: a seek asked for at this retrace
  // may go this far as a ghost.
  reach_ = std::max(reach_, t);
  frontend_.OnRetrace(t, screen, changed);
}

}  // namespace pc::bench
