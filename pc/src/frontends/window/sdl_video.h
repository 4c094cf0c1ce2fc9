// Starting SDL's video on the display the environment names, and the window
// titles it sets.
#pragma once

#include <string>

#include "base/expected.h"

struct SDL_Window;

namespace pc {

// Starts SDL's video, with the character type of the user's locale; a
// missing error when there is no display to show a window on. SDL_Quit
// undoes it.
Expected<Done> StartVideo();

// Sets the window's title. SDL gives X11's _NET_WM_NAME as UTF8_STRING and
// WM_NAME in the locale's encoding, whose type tools that read WM_NAME as
// STRING or COMPOUND_TEXT cannot match; an ASCII title's WM_NAME is set
// again as STRING, which every encoding reads alike.
void SetWindowTitle(SDL_Window* window, const std::string& title);

}  // namespace pc
