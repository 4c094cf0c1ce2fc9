#include "reach_watch.h"

#include <algorithm>

namespace pc::bench {

ReachWatch::ReachWatch(Frontend& frontend, Micros& reach) : frontend_(frontend), reach_(reach) {}

void ReachWatch::OnRetrace(Micros t, const Screen& screen, bool changed) {
  // Noted before the frontend acts on it: a seek asked for at this retrace
  // finds this ground gone over.
  reach_ = std::max(reach_, t);
  frontend_.OnRetrace(t, screen, changed);
}

}  // namespace pc::bench
