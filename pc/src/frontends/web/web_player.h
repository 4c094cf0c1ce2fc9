// WebPlayer: the browser frontend itself. At each vertical retrace it gives
// control back to the browser until the retrace is due on the page's clock
// (clock/pacer.h), then hands the page the changed picture and the speaker's
// sound up to that retrace; the synthesiser is the recorder's, at the
// recorder's rate. Keys pressed on the page enter the key buffer. While the
// page holds the picture (pause) virtual time stands still; the page's stop
// (restart, leaving) ends the run.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "clock/pacer.h"
#include "frontends/web/browser_keys.h"
#include "frontends/web/browser_page.h"
#include "machine/frontend.h"
#include "speaker/synth.h"
#include "video/rgb_image.h"

namespace pc {

class WebPlayer final : public Frontend {
 public:
  // How often a held run looks whether it may go on.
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
  void WaitUntilDue(Micros t);
  void FeedSound(Micros t);

  std::unique_ptr<BrowserPage> page_;
  Pacer pacer_;
  SpeakerSynth synth_{BrowserPage::kSoundRate};
  std::vector<std::int16_t> sound_;
  RgbImage image_;
  std::vector<std::uint8_t> rgba_;
  bool have_picture_ = false;
  bool picture_due_ = false;
  Micros frame_period_ = 1000000 / 70;
  std::deque<KeyStroke> keys_;
};

}  // namespace pc
