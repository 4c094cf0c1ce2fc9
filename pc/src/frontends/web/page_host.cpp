/*
 * Lets a player run in a browser page by alternating its work with yields. Key presses queue in
 * keys_, and Wait hands them over together with the page's controls. Pictures go from TakePicture
 * into image_, and ShowPicture takes them through the scaler to the canvas. What the canvas still
 * lacks gathers in unshown_, which is emptied only once the page has been given it.
 */
#include "frontends/web/page_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <variant>

namespace pc {

PageHost::PageHost(BrowserPage& page) : page_(page) {
  page_.ShowTimeKeys(TimeKeys());
}

// The delegated constructor binds page_ to the page itself, so moving the pointer afterwards
// leaves the reference good.
PageHost::PageHost(std::unique_ptr<BrowserPage> page) : PageHost(*page) {
  owned_page_ = std::move(page);
}

void PageHost::Wait(Micros until, std::vector<ViewerInput>& input) {
  StayResponsive();
  for (;;) {
    ShowChanges(false);
    TakeInput(input);
    const Micros now = page_.Now();
    // Input already in the caller's vector ends the wait too.
    if (!input.empty() || now >= until) return;
    Yield(std::min(until - now, kIdleSlice));
  }
}

void PageHost::StayResponsive() {
  if (page_.Now() - last_yield_ >= kLongestBusy) Yield(0);
}

void PageHost::Yield(Micros us) {
  page_.Yield(us);
  // Read after the yield, so the browser's own time does not count as busy.
  last_yield_ = page_.Now();
}

void PageHost::TakeInput(std::vector<ViewerInput>& input) {
  input.insert(input.end(), keys_.begin(), keys_.end());
  keys_.clear();
  controls_.clear();
  page_.TakeControls(controls_);
  for (const ViewerInput& in : controls_) {
    // Dragging the scrubber asks for many moments; only the latest counts.
    if (std::holds_alternative<SeekTo>(in) && !input.empty() &&
        std::holds_alternative<SeekTo>(input.back())) {
      // Seeks to 1, 2 and 3 s in a row leave only 3 s; with a pause between the last two, 2 s and
      // 3 s both stay.
      input.back() = in;
    } else {
      input.push_back(in);
    }
  }
}

bool PageHost::KeyDown(const BrowserKey& press) {
  if (KeyDownOffPicture(press)) return true;
  const std::vector<KeyStroke> strokes = KeysOfBrowserKey(press);
  if (strokes.empty()) return false;
  keys_.insert(keys_.end(), strokes.begin(), strokes.end());
  page_.Wake();
  return true;
}

bool PageHost::KeyDownOffPicture(const BrowserKey& press) {
  const std::optional<ViewerInput> input = TimeInputOfBrowserKey(press);
  if (!input) return false;
  // A held toggle acts once; its repeats are still the player's.
  const auto* command = std::get_if<TimeCommand>(&*input);
  // Swallowed: the page is told the press was taken, but nothing is queued.
  if (press.repeat && (command == nullptr || !RepeatsWhenHeld(*command))) return true;
  keys_.push_back(*input);
  page_.Wake();
  return true;
}

void PageHost::TakePicture(Micros t, const Screen& screen) {
  screen.Render(t, image_);
  image_at_ = t;
  picture_new_ = true;
}

void PageHost::SaveShot() {
  if (image_.width > 0) page_.SavePicture(image_, image_at_);
}

void PageHost::Resumed() {
  keys_.clear();
  controls_.clear();
  unshown_ = {0, 0, scaler_.width(), scaler_.height()};
  // No list at all differs from an empty one, so the next ShowState sends the marks even when
  // there are none.
  marks_shown_.reset();
}

void PageHost::ShowPicture() {
  ShowChanges(true);
}

void PageHost::ShowChanges(bool with_new_picture) {
  const bool take = with_new_picture && picture_new_;
  // Without `take`, only a picture already in the scaler can be redrawn; one taken but not yet
  // shown stays in image_.
  if (!take && !scaled_) return;
  const CanvasView view = page_.View();
  if (view.look != scaler_.look() || view.width != scaler_.width() ||
      view.height != scaler_.height()) {
    scaler_.SetLook(view.look);
    scaler_.SetOutputSize(view.width, view.height);
    unshown_ = {0, 0, scaler_.width(), scaler_.height()};
  }
  if (take) {
    unshown_ = Union(unshown_, scaler_.Update(image_));
    picture_new_ = false;
    scaled_ = true;
  }
  if (unshown_.empty() || scaler_.width() == 0) return;
  const std::size_t bytes = scaler_.stride() * static_cast<std::size_t>(scaler_.height());
  page_.Show({scaler_.width(), scaler_.height(), {scaler_.pixels(), bytes}, unshown_});
  unshown_ = {};
}

// The player's state always has the run's course.
void PageHost::ShowState(const PlayerState& state) {
  if (!marks_shown_ || state.map.marks() != *marks_shown_) {
    marks_shown_ = state.map.marks();
    page_.ShowMarks(*marks_shown_);
  }
  page_.ShowState(state);
}

void PageHost::WriteConsole(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

}  // namespace pc
