// The window's title: the program's name and how it plays, "playing",
// "paused", "waiting for a key" or "ended", e.g. "villages - paused". ASCII
// only, which every window manager shows.
#pragma once

#include <string>

#include "timeline/player_host.h"

namespace pc {

std::string WindowTitle(const std::string& program, const PlayerState& state);

}  // namespace pc
