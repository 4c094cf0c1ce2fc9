// WindowPlayer: the window frontend itself. It plays the machine's frames in
// real time: each changed frame is rendered and its changed rows scaled and
// uploaded at its retrace (a retrace without a change costs neither), and
// shown once its time is due on the wall clock (sleeping, with the window's
// events handled, until then). It queues the speaker's sound at each frame,
// gathers host keys for the key buffer, and turns a closed window, Ctrl+C or SIGTERM
// into a quit request. At the end a picture worth looking at stays on view,
// the title saying so, until a key or a close.
#pragma once

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>

#include "base/stop_signals.h"
#include "clock/pacer.h"
#include "frontends/window/picture_view.h"
#include "frontends/window/speaker_output.h"
#include "machine/frontend.h"
#include "video/rgb_image.h"

namespace pc {

class WindowPlayer final : public Frontend {
 public:
  // `speaker` may be null: the run is silent.
  WindowPlayer(std::string program, std::unique_ptr<PictureView> view,
               std::unique_ptr<SpeakerOutput> speaker);
  ~WindowPlayer() override;

  void OnEvent(Micros t, const MachineEvent& event) override;
  void OnRetrace(Micros t, const Screen& screen, bool changed) override;
  void PollKeys(Micros now, KeySink& keys) override;
  Micros NextKeyDue(Micros now) override;
  Micros Deadline() const override { return kNever; }
  bool QuitRequested() const override;
  void OnEnd(Micros t, int exit_code, const Screen& screen) override;

  SDL_Window* window() const { return view_->window(); }
  // Null when silent.
  const SpeakerOutput* speaker() const { return speaker_.get(); }

 private:
  void PumpEvents();
  void Handle(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void WaitUntilDue(Micros t);

  std::string program_;
  StopSignalGuard stop_signals_;
  std::unique_ptr<PictureView> view_;
  std::unique_ptr<SpeakerOutput> speaker_;
  Pacer pacer_{Pacer::SteadyNow};
  RgbImage image_;
  bool have_image_ = false;
  bool present_due_ = false;
  bool quit_ = false;
  bool dismissed_ = false;  // a key press seen, for the end of the run
  Micros frame_period_ = kMicrosPerSecond / 70;
  Micros last_pump_ = 0;
  std::deque<KeyStroke> keys_;
};

}  // namespace pc
