#include "reach_watch.h"

#include <algorithm>

namespace pc::bench {

ReachWatch::ReachWatch(Frontend& frontend, SeekRound& round) : frontend_(frontend), round_(round) {
  round_.FollowReach(&reach_);
}

void ReachWatch::OnRunStart() {
  round_.RunStarted();
  frontend_.OnRunStart();
}

void ReachWatch::OnRetrace(Micros t, const Screen& screen, bool changed) {
  // Noted before the frontend acts on it: a seek asked for at this retrace
  // may go this far as a ghost.
  reach_ = std::max(reach_, t);
  frontend_.OnRetrace(t, screen, changed);
}

}  // namespace pc::bench
