/*
 * Puts the player's state into words for the window, where a seek outranks a pause, a pause
 * outranks a wait for a key, and an end outranks both pause and wait.
 */
#include "frontends/window/window_title.h"

#include "frontends/window/timeline_bar.h"

namespace pc {

std::string StateNote(const PlayerState& state, bool holds_end) {
  if (state.ended) {
    std::string note = "ended";
    if (*state.ended != 0) note += " with exit code " + std::to_string(*state.ended);
    // The keys the player's end takes (timeline/player.h).
    return holds_end ? note + ": Enter plays again, Esc closes" : note;
  }
  return state.waiting ? "waiting for a key" : "";
}

std::string WindowTitle(const std::string& program, const PlayerState& state, bool holds_end) {
  if (state.seeking) {
    return program + " - seeking to " +
           (*state.seeking == kNever ? std::string("the end") : ClockText(*state.seeking));
  }
  // A cartoon that ended while paused falls through to the note, so its title tells of the end.
  if (state.paused && !state.ended) return program + " - paused";
  const std::string note = StateNote(state, holds_end);
  return program + " - " + (note.empty() ? "playing" : note);
}

}  // namespace pc
