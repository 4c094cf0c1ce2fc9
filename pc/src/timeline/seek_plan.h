// PlanSeek: how a player goes to a moment the viewer asks for, decided from
// where it is alone, so that every case is one row of a table. The player
// carries the plan out (timeline/player.h).
//
// At the end, nothing lies beyond it: a moment at or after the end stays
// there. A moment already on view is only noted. Otherwise the player
// hurries on in the run under way when the moment lies ahead of it, or
// begins the run again when it lies behind (or when a restart is already
// asked for). A wait the viewer left unanswered is not part of the run:
// hurrying past it answers it as the recorder does, kWaitAnswerDelay after
// it began; once the run under way is past that moment unanswered, it can
// no longer go the recorder's way and begins again.
#pragma once

#include <optional>

#include "clock/micros.h"
#include "timeline/play_phase.h"

namespace pc {

struct SeekFrom {
  PlayPhase phase;
  Micros position = 0;  // the moment on view
  Micros retrace = 0;   // the retrace whose picture is on view
  int refresh_hz = 70;
  // When the program began the wait under way that no key has answered.
  std::optional<Micros> unanswered_wait{};
};

struct SeekPlan {
  enum class Go {
    kStay,      // on view already, or at the end: the position is noted
    kHurryOn,   // on in the run under way
    kRunAgain,  // the run begins again from its start
  };
  Go go = Go::kStay;
  Micros target = 0;
  // At the end: the moment asked for lies after it.
  bool past_end = false;
  // The keys from this moment on are dropped: the unanswered wait's.
  std::optional<Micros> branch_at{};
  // And the wait is answered as the recorder answers it.
  bool answer_wait = false;
  friend bool operator==(const SeekPlan&, const SeekPlan&) = default;
};

SeekPlan PlanSeek(const SeekFrom& from, Micros t);

// Whether the player is on its way to a moment, not yet landed there.
bool Landing(const PlayPhase& phase);

}  // namespace pc
