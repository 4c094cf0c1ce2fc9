// The browser frontend: the program compiled to WebAssembly plays in a page
// (web/site/player.js) on the timeline's player, the picture on its canvas,
// the speaker through its WebAudio output, the canvas's key presses to the
// player and the cartoon, the page's timeline controls to the player. The
// page gives the moment, the speed and the pause to start with as the
// launcher does (timeline/player_settings.h). Built by the emscripten build
// only.
#pragma once

#include <memory>
#include <string>

#include "base/expected.h"
#include "machine/frontend.h"
#include "machine/machine_settings.h"

namespace pc {

// The frontend over the page that loaded the program, for the machine it
// runs on: the timeline's player over the page's host; a missing error when the program
// was not loaded by a player page.
Expected<std::unique_ptr<Frontend>> MakeWebFrontend(const MachineSettings& machine);

}  // namespace pc
