#include "window_seeks.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <variant>

#include "frontends/window/letterbox.h"
#include "frontends/window/timeline_bar.h"
#include "frontends/window/window_frontend.h"
#include "frontends/window/window_host.h"
#include "window_run.h"

namespace pc::bench {
namespace {

// The viewer at the window, clicking along the timeline bar.
class BarClicks {
 public:
  BarClicks(const ShownState& shown, WindowHost& host, SeekRound& round)
      : shown_(shown), host_(host), round_(round) {
    SDL_AddEventWatch(&BarClicks::Watch, this);
  }
  ~BarClicks() { SDL_DelEventWatch(&BarClicks::Watch, this); }
  BarClicks(const BarClicks&) = delete;
  BarClicks& operator=(const BarClicks&) = delete;

 private:
  static int Watch(void* self, SDL_Event* event) {
    if (event->type == SDL_POLLSENTINEL) static_cast<BarClicks*>(self)->Look();
    return 0;
  }

  // The window is looking at its events.
  void Look() {
    if (!shown_.state()) return;
    const PlayerState state = *shown_.state();
    if (sought_) {
      // Still the look that took the click, or one while the run hurries to
      // it (the run's own process looks at the window then too).
      if (state.position == from_ || state.seeking) return;
      round_.Landed(state.position);
      sought_ = false;
    }
    round_.SurveyEnded();
    if (done_) return;
    SDL_Surface* surface = SDL_GetWindowSurface(host_.window());
    if (surface == nullptr) return;
    const PixelRect box = FitFourThree(surface->w, surface->h);
    const BarLayout bar = LayOutBar(state, {box.w, box.h});
    const int y = bar.bar.y + bar.bar.h / 2;
    // A click lands on the bar only while it shows: a move of the mouse
    // shows it.
    if (!host_.bar_shown()) {
      Add(MouseEvent(SDL_MOUSEMOTION, *surface, box, bar.track.x, y));
      return;
    }
    std::optional<Micros> moment = round_.Next();
    // The bar spans the run known, or up to the moment on view past it.
    while (moment && *moment > bar.span) {
      round_.OutOfReach();
      moment = round_.Next();
    }
    if (!moment || bar.span <= 0) {
      done_ = true;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      Add(quit);
      return;
    }
    const Micros last = bar.track.w - 1;
    const int x = bar.track.x + static_cast<int>((*moment * last + bar.span / 2) / bar.span);
    round_.Aim(TimeAtColumn(bar, x).value_or(*moment));
    sought_ = true;
    from_ = state.position;
    Add(MouseEvent(SDL_MOUSEBUTTONDOWN, *surface, box, x, y));
    Add(MouseEvent(SDL_MOUSEBUTTONUP, *surface, box, x, y));
  }

  // An event at a point of the picture, in the window's coordinates.
  SDL_Event MouseEvent(Uint32 type, const SDL_Surface& surface, const PixelRect& box, int x,
                       int y) const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(host_.window(), &w, &h);
    SDL_Event event{};
    event.type = type;
    const int window_x = static_cast<int>(static_cast<long long>(x + box.x) * w / surface.w);
    const int window_y = static_cast<int>(static_cast<long long>(y + box.y) * h / surface.h);
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = SDL_GetWindowID(host_.window());
      event.motion.x = window_x;
      event.motion.y = window_y;
    } else {
      event.button.windowID = SDL_GetWindowID(host_.window());
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = window_x;
      event.button.y = window_y;
    }
    return event;
  }

  // Into the queue, for the look under way to take (the watch is not told
  // of it again).
  static void Add(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    SDL_PeepEvents(&event, 1, SDL_ADDEVENT, 0, 0);
  }

  const ShownState& shown_;
  WindowHost& host_;
  SeekRound& round_;
  bool sought_ = false;  // a seek is on its way
  Micros from_ = 0;      // from where the player was when it was asked
  bool done_ = false;
};

}  // namespace

bool WindowSeeksPossible() {
  return WindowDisplayPresent();
}

std::optional<SeekTimes> SeekInWindow(const testing::InProcessCartoon& cartoon,
                                      const MachineSettings& settings, PlayerOptions options,
                                      SeekRound round) {
  options.at = round.opens_at();
  const std::unique_ptr<WindowRun> run = WindowRun::Open(cartoon, settings, options);
  if (!run) return std::nullopt;
  round.FollowReach(run->reach());
  BarClicks clicks(run->shown(), run->host(), round);
  run->Serve();
  return round.times();
}

}  // namespace pc::bench
