#include "frontends/window/window_frontend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "frontends/window/letterbox.h"
#include "frontends/window/picture_view.h"
#include "frontends/window/speaker_output.h"
#include "frontends/window/window_player.h"

namespace pc {
namespace {

bool EnvSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Starts SDL's video; false with the reason in `error` when there is no
// display to show a window on.
bool StartVideo(std::string& error) {
  if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  // Ctrl+C is ours to handle (see QuitSignalGuard).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window systems named by the environment, never SDL's invisible
  // fallbacks, unless the user's own SDL_VIDEODRIVER asks for another.
  std::string drivers = EnvSet("DISPLAY") ? "x11" : "";
  if (EnvSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open the display: ") + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool WindowDisplayPresent() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  std::string error;
  if (!StartVideo(error)) return false;
  SDL_Quit();
  return true;
}

std::unique_ptr<Frontend> MakeWindowFrontend(const Settings& settings, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) desktop = {};
  const PixelSize size = InitialWindowSize(settings.scale, desktop.w, desktop.h);
  std::unique_ptr<PictureView> view =
      PictureView::Open(settings.program, size, settings.fullscreen, error);
  if (!view) {
    SDL_Quit();
    return nullptr;
  }
  std::unique_ptr<SpeakerOutput> speaker;
  if (!settings.mute) {
    std::string why;
    speaker = SpeakerOutput::Open(why);
    if (!speaker) {
      std::fprintf(stderr, "%s: no sound, the audio device did not open: %s\n",
                   settings.program.c_str(), why.c_str());
    }
  }
  return std::make_unique<WindowPlayer>(settings.program, std::move(view), std::move(speaker));
}

}  // namespace pc
