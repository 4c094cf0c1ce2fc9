// The window frontend: an SDL2 window at the period monitor's 4:3 shape with
// the speaker through SDL audio, in which the cartoon plays on a timeline:
// the timeline's player (timeline/player.h) over the window's host
// (frontends/window/window_host.h).
#pragma once

#include <memory>
#include <string>

#include "base/expected.h"
#include "frontends/window/window_options.h"
#include "machine/frontend.h"

namespace pc {

// The window titled `program`. A missing error when there is no display to
// open it on, an invalid one when it cannot be opened there.
Expected<std::unique_ptr<Frontend>> MakeWindowFrontend(const std::string& program,
                                                       const WindowOptions& options);
// Whether a display is there to open a window on.
bool WindowDisplayPresent();

}  // namespace pc
