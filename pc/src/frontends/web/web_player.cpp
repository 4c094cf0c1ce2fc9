#include "frontends/web/web_player.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace pc {
namespace {

// A retrace due within this is shown at once rather than waited for.
constexpr Micros kDueEnough = 1000;

}  // namespace

WebPlayer::WebPlayer(std::unique_ptr<BrowserPage> page)
    : page_(std::move(page)), pacer_([this] { return page_->Now(); }) {}

void WebPlayer::OnEvent(Micros t, const MachineEvent& event) {
  if (const auto* sound = std::get_if<SoundEvent>(&event)) synth_.Set(t, sound->actual_hz);
  if (std::holds_alternative<NoSoundEvent>(event)) synth_.Set(t, 0);
}

void WebPlayer::OnRetrace(Micros t, const Screen& screen, bool changed) {
  frame_period_ = kMicrosPerSecond / std::max(1, screen.refresh_hz());
  if (changed || !have_picture_) TakePicture(t, screen);
  WaitUntilDue(t);
  Hold(t);
  if (page_->StopRequested()) return;
  ShowChanges(true);
  page_->Retrace(t);
  FeedSound(t);
}

void WebPlayer::TakePicture(Micros t, const Screen& screen) {
  screen.Render(t, image_);
  have_picture_ = true;
  picture_new_ = true;
}

void WebPlayer::ShowChanges(bool with_new_picture) {
  const CanvasView view = page_->View();
  if (view.look != scaler_.look() || view.width != scaler_.width() ||
      view.height != scaler_.height()) {
    scaler_.SetLook(view.look);
    scaler_.SetOutputSize(view.width, view.height);
    unshown_ = {0, 0, scaler_.width(), scaler_.height()};
  }
  if (with_new_picture && picture_new_) {
    unshown_ = Union(unshown_, scaler_.Update(image_));
    picture_new_ = false;
  }
  if (unshown_.empty() || scaler_.width() == 0) return;
  const std::size_t bytes = scaler_.stride() * static_cast<std::size_t>(scaler_.height());
  page_->Show({scaler_.width(), scaler_.height(), {scaler_.pixels(), bytes}, unshown_});
  unshown_ = {};
}

void WebPlayer::Hold(Micros t) {
  while (page_->Holds(t) && !page_->StopRequested()) {
    page_->Yield(kHoldPoll);
    if (!page_->StopRequested()) ShowChanges(false);
  }
}

void WebPlayer::WaitUntilDue(Micros t) {
  // Control goes back to the browser at every retrace, even a late one, so
  // the page stays responsive however slow the host.
  page_->Yield(pacer_.Until(t));
  while (!page_->StopRequested()) {
    const Micros left = pacer_.Until(t);
    if (left < kDueEnough) return;
    page_->Yield(left);
  }
}

void WebPlayer::FeedSound(Micros t) {
  sound_.clear();
  synth_.RenderUntil(t, sound_);
  if (!sound_.empty()) page_->Play(sound_);
}

void WebPlayer::PollKeys(Micros, KeySink& keys) {
  while (!keys_.empty()) {
    keys.Press(keys_.front());
    keys_.pop_front();
  }
}

Micros WebPlayer::NextKeyDue(Micros now) {
  return keys_.empty() ? now + frame_period_ : now;
}

void WebPlayer::OnEnd(Micros t, int exit_code, const Screen& screen) {
  synth_.Set(t, 0);
  FeedSound(t + kEndFade);
  if (!page_->StopRequested()) {
    TakePicture(t, screen);
    ShowChanges(true);
    page_->Retrace(t);
  }
  page_->Ended(exit_code);
  while (!page_->StopRequested()) {
    page_->Yield(kHoldPoll);
    if (!page_->StopRequested()) ShowChanges(false);
  }
}

bool WebPlayer::KeyDown(const BrowserKey& press) {
  const std::vector<KeyStroke> strokes = KeysOfBrowserKey(press);
  keys_.insert(keys_.end(), strokes.begin(), strokes.end());
  return !strokes.empty();
}

}  // namespace pc
