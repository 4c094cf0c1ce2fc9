// Starting SDL's video on the display the environment names.
#pragma once

#include "base/expected.h"

namespace pc {

// Starts SDL's video, with the character type of the user's locale; a
// missing error when there is no display to show a window on. SDL_Quit
// undoes it.
Expected<Done> StartVideo();

}  // namespace pc
