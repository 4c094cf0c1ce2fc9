// PlayPhase: where a player is with its run, one phase at a time. It
// follows the run once to learn its course (surveying), hurries to a moment
// the viewer asked for (catching up, over the run under way or, once that
// is left, over a run begun again from its start), plays it in real time
// (live, playing or paused as the viewer chose), or holds the end the
// program reached (at the end).
#pragma once

#include <variant>

#include "clock/micros.h"

namespace pc {

struct Surveying {};
struct CatchingUp {
  Micros target = 0;  // kNever: the end, wherever it is
  // The run under way is left, to begin again from its start.
  bool run_again = false;
  friend bool operator==(const CatchingUp&, const CatchingUp&) = default;
};
struct Live {};
struct AtEnd {
  int exit_code = 0;
  // The viewer last asked for a moment after the end.
  bool past_end = false;
  friend bool operator==(const AtEnd&, const AtEnd&) = default;
};

using PlayPhase = std::variant<Surveying, CatchingUp, Live, AtEnd>;

}  // namespace pc
