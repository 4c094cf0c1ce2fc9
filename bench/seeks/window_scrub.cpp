#include "window_scrub.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>
#include <variant>

#include "frontends/window/letterbox.h"
#include "frontends/window/timeline_bar.h"
#include "frontends/window/window_host.h"
#include "seek_round.h"
#include "window_run.h"

namespace pc::bench {
namespace {

// Where the bar is, in the window's coordinates, as laid out when the drag
// begins (the run it spans stays the same throughout).
struct BarPlace {
  BarLayout layout;
  int x0 = 0;  // the track's first column, in the picture
  int y = 0;
  // From the picture's coordinates to the window's.
  PixelRect box;
  int surface_w = 1;
  int surface_h = 1;
  int window_w = 1;
  int window_h = 1;
  Uint32 window_id = 0;

  int WindowX(int x) const {
    return static_cast<int>(static_cast<long long>(x + box.x) * window_w / surface_w);
  }
  int WindowY() const {
    return static_cast<int>(static_cast<long long>(y + box.y) * window_h / surface_h);
  }
  // The column of the pointer at `along` (0 to 1) of the track.
  int Column(double along) const {
    return x0 + static_cast<int>(std::lround(along * (layout.track.w - 1)));
  }
};

class BarDrag {
 public:
  BarDrag(const ShownState& shown, WindowHost& host, ScrubRound& round)
      : shown_(shown), host_(host), round_(round) {
    SDL_AddEventWatch(&BarDrag::Watch, this);
  }
  ~BarDrag() {
    SDL_DelEventWatch(&BarDrag::Watch, this);
    stop_ = true;
    if (mover_.joinable()) mover_.join();
  }
  BarDrag(const BarDrag&) = delete;
  BarDrag& operator=(const BarDrag&) = delete;

 private:
  // On the thread that pushes an event: the moves pushed by the mover are
  // seen here too, and pass.
  static int Watch(void* self, SDL_Event* event) {
    if (event->type == SDL_POLLSENTINEL) static_cast<BarDrag*>(self)->Look();
    return 0;
  }

  // The window is looking at its events.
  void Look() {
    // The player shows its first state once it plays.
    if (!shown_.state()) return;
    const PlayerState state = *shown_.state();
    if (round_.begun()) {
      round_.OnView(state.position);
      if (!quit_ && round_.Finished()) {
        quit_ = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      }
      return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(host_.window());
    if (surface == nullptr) return;
    place_.box = FitFourThree(surface->w, surface->h);
    place_.layout = LayOutBar(state, {place_.box.w, place_.box.h});
    if (place_.layout.span <= 0) return;
    place_.x0 = place_.layout.bar.x + place_.layout.track.x;
    place_.y = place_.layout.bar.y + place_.layout.bar.h / 2;
    place_.surface_w = surface->w;
    place_.surface_h = surface->h;
    SDL_GetWindowSize(host_.window(), &place_.window_w, &place_.window_h);
    place_.window_id = SDL_GetWindowID(host_.window());
    // A press lands on the bar only while it shows: a move of the mouse
    // shows it.
    if (!host_.bar_shown()) {
      SDL_Event move = Motion(place_.Column(0));
      SDL_PushEvent(&move);
      return;
    }
    round_.Begin(state.position, place_.layout.span);
    SDL_Event press = Button(SDL_MOUSEBUTTONDOWN, place_.Column(0));
    SDL_PushEvent(&press);
    mover_ = std::thread([this] { Move(); });
  }

  // The pointer along the bar, each move at its time, then the button let
  // go.
  void Move() {
    while (!stop_) {
      const std::optional<double> due = round_.NextDueMs();
      if (!due) break;
      const double left = *due - NowMs();
      if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
      for (const int i : round_.Due()) {
        const int x = place_.Column(ScrubRound::Along(i));
        round_.Sent(i, TimeAtColumn(place_.layout, x).value_or(0));
        SDL_Event move = Motion(x);
        SDL_PushEvent(&move);
      }
    }
    SDL_Event release =
        Button(SDL_MOUSEBUTTONUP, place_.Column(ScrubRound::Along(ScrubRound::kMoves)));
    SDL_PushEvent(&release);
  }

  SDL_Event Motion(int x) const {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = place_.window_id;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = place_.WindowX(x);
    event.motion.y = place_.WindowY();
    return event;
  }

  SDL_Event Button(Uint32 type, int x) const {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = place_.window_id;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = place_.WindowX(x);
    event.button.y = place_.WindowY();
    return event;
  }

  const ShownState& shown_;
  WindowHost& host_;
  ScrubRound& round_;
  BarPlace place_;
  std::thread mover_;
  std::atomic<bool> stop_ = false;
  bool quit_ = false;
};

}  // namespace

std::optional<ScrubTimes> ScrubInWindow(const testing::InProcessCartoon& cartoon,
                                        const MachineSettings& settings,
                                        const PlayerOptions& options) {
  const std::unique_ptr<WindowRun> run = WindowRun::Open(cartoon, settings, options);
  if (!run) return std::nullopt;
  ScrubRound round;
  {
    BarDrag drag(run->shown(), run->host(), round);
    run->Serve();
  }
  return round.times();
}

}  // namespace pc::bench
