#include "frontends/window/window_frontend.h"

#include <SDL.h>

#include <cstdio>

#include "base/display.h"
#include "frontends/window/letterbox.h"
#include "frontends/window/picture_view.h"
#include "frontends/window/speaker_output.h"
#include "frontends/window/window_player.h"

namespace pc {
namespace {

// Starts SDL's video; a missing error when there is no display to show a
// window on.
Expected<Done> StartVideo() {
  const Displays displays = NamedDisplays();
  if (!displays.any()) {
    return Missing("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  }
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

}  // namespace

bool WindowDisplayPresent() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (!StartVideo()) return false;
  SDL_Quit();
  return true;
}

Expected<std::unique_ptr<Frontend>> MakeWindowFrontend(const std::string& program,
                                                       const WindowOptions& options) {
  if (Expected<Done> started = StartVideo(); !started) return started.error();
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = {};
  const PixelSize size = InitialWindowSize(options.scale, desktop.w, desktop.h);
  Expected<std::unique_ptr<PictureView>> view =
      PictureView::Open(program, size, options.fullscreen, options.look);
  if (!view) {
    SDL_Quit();
    return view.error();
  }
  std::unique_ptr<SpeakerOutput> speaker;
  if (!options.mute) {
    Expected<std::unique_ptr<SpeakerOutput>> opened = SpeakerOutput::Open();
    if (opened) {
      speaker = std::move(*opened);
    } else {
      std::fprintf(stderr, "%s: no sound, the audio device did not open: %s\n", program.c_str(),
                   opened.error().message.c_str());
    }
  }
  return std::unique_ptr<Frontend>(
      std::make_unique<WindowPlayer>(program, std::move(*view), std::move(speaker)));
}

}  // namespace pc
