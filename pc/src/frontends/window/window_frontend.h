// The window frontend: an SDL2 window at the period monitor's 4:3 shape,
// real-time pacing from the frame timestamps, the speaker through SDL audio,
// host keys into the key buffer.
#pragma once

#include <memory>
#include <string>

#include "frontends/frontend.h"
#include "machine/settings.h"

namespace pc {

// nullptr, with the reason in `error`, when no window can be opened.
std::unique_ptr<Frontend> MakeWindowFrontend(const Settings& settings, std::string& error);
// Whether a display is there to open a window on.
bool WindowDisplayPresent();

}  // namespace pc
