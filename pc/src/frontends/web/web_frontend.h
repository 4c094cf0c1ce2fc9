// The browser frontend: the program compiled to WebAssembly plays in a page
// (web/site/player.js), the picture on its canvas, the speaker through its
// WebAudio output, the canvas's key presses into the key buffer. Built by the
// emscripten build only.
#pragma once

#include <memory>

#include "base/expected.h"
#include "machine/frontend.h"

namespace pc {

// The frontend over the page that loaded the program; a missing error when
// the program was not loaded by a player page.
Expected<std::unique_ptr<Frontend>> MakeWebFrontend();

}  // namespace pc
