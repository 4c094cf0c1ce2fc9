/*
 * Forks the cartoon's run into a process of its own, opens the window in this one, and serves the
 * run through that window until it ends. Open joins the two halves and Play drives one with the
 * other; WindowDisplayPresent only tries whether video can start.
 */
#include "frontends/window/window_frontend.h"

#include <SDL.h>

#include "apart/run_apart.h"
#include "frontends/window/sdl_video.h"
#include "frontends/window/window_host.h"

namespace pc {

bool WindowDisplayPresent() {
  // Video already up answers the question, and returning here keeps the SDL_Quit below from
  // closing down SDL under a window in use.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (!StartVideo()) return false;
  SDL_Quit();
  return true;
}

Expected<std::unique_ptr<WindowPlay>> WindowPlay::Open(const MachineSettings& machine,
                                                       const WindowOptions& options,
                                                       void (*main_routine)()) {
  Expected<std::unique_ptr<ApartRun>> run = ApartRun::Fork(machine, main_routine, options.player);
  if (!run) return run.error();
  Expected<std::unique_ptr<WindowHost>> host = WindowHost::Open(machine.program, options);
  if (!host) return host.error();
  return std::unique_ptr<WindowPlay>(new WindowPlay(std::move(*run), std::move(*host)));
}

WindowPlay::WindowPlay(std::unique_ptr<ApartRun> run, std::unique_ptr<WindowHost> host)
    : run_(std::move(run)), host_(std::move(host)) {}

// Defaulted here because the header only declares ApartRun and WindowHost, and unique_ptr needs
// the whole types to delete them.
WindowPlay::~WindowPlay() = default;

int WindowPlay::Play() {
  return run_->Serve(*host_);
}

}  // namespace pc
