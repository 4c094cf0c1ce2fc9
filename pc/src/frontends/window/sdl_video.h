// Starting SDL's video on the display the environment names.
#pragma once

#include "base/expected.h"

namespace pc {

// Starts SDL's video; a missing error when there is no display to show a
// window on. SDL_Quit undoes it.
Expected<Done> StartVideo();

}  // namespace pc
