#include "frontends/window/window_title.h"

namespace pc {
namespace {

const char* PlayWord(const PlayerState& state) {
  if (state.ended) return "ended";
  if (state.paused) return "paused";
  if (state.waiting) return "waiting for a key";
  return "playing";
}

}  // namespace

std::string WindowTitle(const std::string& program, const PlayerState& state) {
  return program + " - " + PlayWord(state);
}

}  // namespace pc
