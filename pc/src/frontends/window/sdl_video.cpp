#include "frontends/window/sdl_video.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <clocale>
#include <string>

#include "base/display.h"

namespace pc {

Expected<Done> StartVideo() {
  const Displays displays = NamedDisplays();
  if (!displays.any()) {
    return Missing("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
  // The window system takes the title, and gives typed text, in the
  // characters of the user's locale: the toolkit converts by it. Only the
  // character type follows the environment, so that nothing the program
  // writes or reads (numbers, times) changes with the locale.
  std::setlocale(LC_CTYPE, "");
  // Ctrl+C is ours to handle (see StopSignalGuard).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window systems named by the environment, never SDL's invisible
  // fallbacks, unless the user's own SDL_VIDEODRIVER asks for another.
  std::string drivers = displays.x11 ? "x11" : "";
  if (displays.wayland) drivers += drivers.empty() ? "wayland" : ",wayland";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Missing(std::string("cannot open the display: ") + SDL_GetError());
  }
  return Done{};
}

void SetWindowTitle(SDL_Window* window, const std::string& title) {
  SDL_SetWindowTitle(window, title.c_str());
#if defined(SDL_VIDEO_DRIVER_X11)
  const bool ascii = std::all_of(title.begin(), title.end(), [](char c) { return c > 0; });
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!ascii || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XStoreName(info.info.x11.display, info.info.x11.window, title.c_str());
  XFlush(info.info.x11.display);
#endif
}

}  // namespace pc
