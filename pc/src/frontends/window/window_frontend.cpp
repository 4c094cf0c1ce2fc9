#include "frontends/window/window_frontend.h"

#include <SDL.h>

#include "frontends/window/sdl_video.h"
#include "frontends/window/window_host.h"
#include "timeline/player.h"

namespace pc {

bool WindowDisplayPresent() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (!StartVideo()) return false;
  SDL_Quit();
  return true;
}

Expected<std::unique_ptr<Frontend>> MakeWindowFrontend(const std::string& program,
                                                       const WindowOptions& options) {
  Expected<std::unique_ptr<WindowHost>> host = WindowHost::Open(program, options);
  if (!host) return host.error();
  return std::unique_ptr<Frontend>(std::make_unique<Player>(std::move(*host), options.player));
}

}  // namespace pc
