/*
 * Plays a running program's picture, sound and keys through SDL, paced by the wall clock. For each
 * retrace it renders a changed picture, handles events until the frame is due, then presents it
 * and feeds the speaker. Every SDL event passes through Handle, which queues keys for PollKeys and
 * sets the flags that the waiting loops read. SDL must be up before construction, and the
 * destructor shuts it down.
 */
#include "frontends/window/window_player.h"

#include <algorithm>
#include <utility>

#include "frontends/window/blank_picture.h"
#include "frontends/window/host_keys.h"
#include "keyboard/typed_text.h"

namespace pc {
namespace {

// Keys that only modify others: they neither reach the program nor dismiss
// the ended picture.
bool IsModifier(SDL_Keycode key) {
  return (key >= SDLK_LCTRL && key <= SDLK_RGUI) || key == SDLK_CAPSLOCK ||
         key == SDLK_NUMLOCKCLEAR || key == SDLK_SCROLLLOCK || key == SDLK_MODE;
}

// While a key is polled for at every drawing call, the host's events are
// read at most this often.
constexpr Micros kPumpInterval = 2000;
// The longest single sleep, so that Ctrl+C is seen promptly.
constexpr int kMaxSleepMs = 20;

}  // namespace

WindowPlayer::WindowPlayer(std::string program, std::unique_ptr<PictureView> view,
                           std::unique_ptr<SpeakerOutput> speaker)
    : program_(std::move(program)), view_(std::move(view)), speaker_(std::move(speaker)) {
  SDL_StartTextInput();
}

WindowPlayer::~WindowPlayer() {
  // Members are destroyed only after this body, so without these resets the speaker and view would
  // be released after SDL_Quit.
  speaker_.reset();
  view_.reset();
  SDL_Quit();
}

void WindowPlayer::OnEvent(Micros t, const MachineEvent& event) {
  if (!speaker_) return;
  if (const auto* sound = std::get_if<SoundEvent>(&event)) speaker_->Set(t, sound->actual_hz);
  if (std::holds_alternative<NoSoundEvent>(event)) speaker_->Set(t, 0);
}

void WindowPlayer::OnRetrace(Micros t, const Screen& screen, bool changed) {
  // At 70 Hz this is 14285 microseconds; the max keeps a rate of 0 from dividing by zero.
  frame_period_ = kMicrosPerSecond / std::max(1, screen.refresh_hz());
  if (changed || !have_image_) {
    screen.Render(t, image_);
    // A frame that shows what is on view already needs no new present.
    if (view_->Show(image_) || !have_image_) present_due_ = true;
    // Set only after the test above, so that the first picture is presented whatever Show returns.
    have_image_ = true;
  }
  // The wait sits between Show and Present: the picture is prepared early and appears at its time.
  WaitUntilDue(t);
  if (present_due_) {
    view_->Present();
    present_due_ = false;
  }
  if (speaker_) speaker_->Feed(t);
}

void WindowPlayer::WaitUntilDue(Micros t) {
  PumpEvents();
  while (!QuitRequested()) {
    const Micros left = pacer_.Until(t);
    // SDL waits in whole milliseconds, so a remainder below one counts as due.
    if (left < 1000) return;
    const int ms = static_cast<int>(std::min<Micros>(left / 1000, kMaxSleepMs));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, ms) != 0) {
      Handle(event);
      // The wait hands over a single event; the others queued behind it are drained here.
      PumpEvents();
    }
  }
}

void WindowPlayer::PollKeys(Micros, KeySink& keys) {
  const Micros wall = Pacer::SteadyNow();
  if (wall - last_pump_ >= kPumpInterval) PumpEvents();
  while (!keys_.empty()) {
    keys.Press(keys_.front());
    keys_.pop_front();
  }
}

Micros WindowPlayer::NextKeyDue(Micros now) {
  // Host keys cannot be foretold, so with none queued the answer is one frame ahead, a time to
  // look again.
  return keys_.empty() ? now + frame_period_ : now;
}

bool WindowPlayer::QuitRequested() const {
  return quit_ || StopSignalGuard::Received() != 0;
}

void WindowPlayer::OnEnd(Micros t, int, const Screen& screen) {
  if (speaker_) speaker_->Feed(t);
  if (QuitRequested()) return;
  screen.Render(t, image_);
  view_->Show(image_);
  view_->Present();
  if (PictureIsBlank(image_)) return;
  view_->SetTitle(program_ + " \u2014 ended, press a key");
  // Keys pressed during play have set this already; uncleared, the last picture would go at once.
  dismissed_ = false;
  while (!dismissed_ && !QuitRequested()) {
    SDL_Event event;
    // The timeout brings the loop round to notice a stop signal even when no event comes.
    if (SDL_WaitEventTimeout(&event, 100) != 0) Handle(event);
    if (present_due_) {
      view_->Present();
      present_due_ = false;
    }
  }
}

void WindowPlayer::PumpEvents() {
  last_pump_ = Pacer::SteadyNow();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void WindowPlayer::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // Resized, uncovered or restored: draw the picture again.
      view_->Expose();
      // Before the first picture there is nothing to present.
      present_due_ = have_image_;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (const KeyStroke key : KeysOfText(event.text.text)) keys_.push_back(key);
      break;
    default:
      break;
  }
}

void WindowPlayer::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const KeyPress press{key.keysym.sym, key.keysym.scancode, key.keysym.mod};
  if (IsFullscreenToggle(press)) {
    // A held toggle key repeats; acting on the repeats would flip the window back and forth.
    if (key.repeat == 0) view_->ToggleFullscreen();
    return;
  }
  // A repeat from a key held since before the end does not dismiss the picture, though it may
  // still be queued below.
  if (!IsModifier(press.key) && key.repeat == 0) dismissed_ = true;
  if (const std::optional<KeyStroke> stroke = KeyOfPress(press)) keys_.push_back(*stroke);
}

}  // namespace pc
