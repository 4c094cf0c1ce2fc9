// Loop: what a player plays again. The whole cartoon (Alt+L) plays from its
// start again at its end, rather than holding its last picture; a stretch
// (from Alt+[ up to Alt+]) plays from its start again each time playing
// reaches its end, or the run's end within it. A stretch takes the place of
// the whole while it is set. Pure rules, so that the window's bar and the
// page's scrubber show what the player does.
#pragma once

#include <optional>

#include "clock/micros.h"

namespace pc {

struct Loop {
  bool whole = false;
  std::optional<Micros> from{};   // the stretch's start
  std::optional<Micros> until{};  // and its end
  // A stretch to play again: both ends set, in order.
  bool Stretch() const { return from && until && *from < *until; }
  bool Any() const { return whole || from || until; }
  friend bool operator==(const Loop&, const Loop&) = default;
};

// Alt+L: the whole cartoon loops; or, when anything loops, nothing does.
Loop Toggled(const Loop& loop);
// Alt+[ at t: the stretch starts there (an end at or before it is dropped).
Loop WithFrom(const Loop& loop, Micros t);
// Alt+] at t: the stretch ends there (from the start, when it has no start
// before t).
Loop WithUntil(const Loop& loop, Micros t);

// Where playing goes from retrace t, which followed retrace `before`: the
// stretch's start when t reached its end; none otherwise (a seek that
// lands after the end plays on from there).
std::optional<Micros> LoopBackAt(const Loop& loop, Micros before, Micros t);
// Where playing goes when it reaches the run's end: the stretch's start, or
// the start when the whole loops; none when the end is held.
std::optional<Micros> LoopAtEnd(const Loop& loop);

}  // namespace pc
