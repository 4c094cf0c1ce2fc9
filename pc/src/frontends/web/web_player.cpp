#include "frontends/web/web_player.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace pc {
namespace {

// A retrace due within this is shown at once rather than waited for.
constexpr Micros kDueEnough = 1000;
// A tone still sounding when the program ends fades out over its last
// millisecond, as in the recording, so the sound does not end on a click.
constexpr Micros kEndFade = 1000;

// The picture as the canvas takes it: the screen's native resolution, RGBA.
// The page scales it to the 4:3 shape.
void ToCanvasPixels(const RgbImage& image, std::vector<std::uint8_t>& rgba) {
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  rgba.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    rgba[i * 4 + 0] = image.rgb[i * 3 + 0];
    rgba[i * 4 + 1] = image.rgb[i * 3 + 1];
    rgba[i * 4 + 2] = image.rgb[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
}

}  // namespace

WebPlayer::WebPlayer(std::unique_ptr<BrowserPage> page)
    : page_(std::move(page)), pacer_([this] { return page_->Now(); }) {}

void WebPlayer::OnEvent(Micros t, const MachineEvent& event) {
  if (const auto* sound = std::get_if<SoundEvent>(&event)) synth_.Set(t, sound->actual_hz);
  if (std::holds_alternative<NoSoundEvent>(event)) synth_.Set(t, 0);
}

void WebPlayer::OnRetrace(Micros t, const Screen& screen, bool changed) {
  frame_period_ = 1000000 / std::max(1, screen.refresh_hz());
  if (changed || !have_picture_) TakePicture(t, screen);
  WaitUntilDue(t);
  while (page_->Holds(t) && !page_->StopRequested()) page_->Yield(kHoldPoll);
  if (page_->StopRequested()) return;
  const CanvasPicture picture{image_.width, image_.height, rgba_};
  page_->Retrace(t, picture_due_ ? &picture : nullptr);
  picture_due_ = false;
  FeedSound(t);
}

void WebPlayer::TakePicture(Micros t, const Screen& screen) {
  screen.Render(t, image_);
  ToCanvasPixels(image_, rgba_);
  have_picture_ = true;
  picture_due_ = true;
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
    const CanvasPicture picture{image_.width, image_.height, rgba_};
    page_->Retrace(t, &picture);
    picture_due_ = false;
  }
  page_->Ended(exit_code);
}

bool WebPlayer::KeyDown(const BrowserKey& press) {
  const std::vector<KeyStroke> strokes = KeysOfBrowserKey(press);
  keys_.insert(keys_.end(), strokes.begin(), strokes.end());
  return !strokes.empty();
}

}  // namespace pc
