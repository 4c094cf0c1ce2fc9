// WebPlayer: the browser frontend itself. At each vertical retrace it gives
// control back to the browser until the retrace is due on the page's clock
// (clock/pacer.h), then hands the page the part of the picture that changed
// and the speaker's sound up to that retrace; the synthesiser is the
// recorder's, at the recorder's rate. The picture goes through the scaler
// every output shows the screen through (picture/scaler.h), at the canvas's
// size in device pixels and in the look the page asks for; a new size or
// look shows at the next retrace, or at once while the picture is held.
// Keys pressed on the page enter the key buffer. While the page holds the
// picture (pause) virtual time stands still; the page's stop (restart,
// leaving) ends the run. The last picture of a run stays on view, following
// the canvas, until the page stops the run.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "clock/pacer.h"
#include "frontends/web/browser_keys.h"
#include "frontends/web/browser_page.h"
#include "machine/frontend.h"
#include "picture/scaler.h"
#include "speaker/synth.h"
#include "video/rgb_image.h"

namespace pc {

class WebPlayer final : public Frontend {
 public:
  // How often a held run, or one that has ended, looks whether it may go on
  // and at the canvas.
  static constexpr Micros kHoldPoll = 50000;

  explicit WebPlayer(std::unique_ptr<BrowserPage> page);

  void OnEvent(Micros t, const MachineEvent& event) override;
  void OnRetrace(Micros t, const Screen& screen, bool changed) override;
  void PollKeys(Micros now, KeySink& keys) override;
  Micros NextKeyDue(Micros now) override;
  Micros Deadline() const override { return kNever; }
  bool QuitRequested() const override { return page_->StopRequested(); }
  void OnEnd(Micros t, int exit_code, const Screen& screen) override;

  // A key pressed on the page; true when it was meant for the program (the
  // page then leaves it alone).
  bool KeyDown(const BrowserKey& press);

 private:
  void TakePicture(Micros t, const Screen& screen);
  // Fits the scaler to the page's view and, when `with_new_picture`, takes
  // the picture rendered last; then shows the page what that changed.
  void ShowChanges(bool with_new_picture);
  // Waits for the page to let go, keeping the picture on view fitted to it.
  void Hold(Micros t);
  void WaitUntilDue(Micros t);
  void FeedSound(Micros t);

  std::unique_ptr<BrowserPage> page_;
  Pacer pacer_;
  SpeakerSynth synth_{kSoundRate};
  std::vector<std::int16_t> sound_;
  RgbImage image_;  // the screen at the latest retrace that changed it
  bool have_picture_ = false;
  bool picture_new_ = false;  // image_ is not yet in the scaler
  Scaler scaler_{PictureLook{}, PixelLayout::kRgba32};
  Region unshown_;  // of the scaler's output, not yet on the canvas
  Micros frame_period_ = kMicrosPerSecond / 70;
  std::deque<KeyStroke> keys_;
};

}  // namespace pc
