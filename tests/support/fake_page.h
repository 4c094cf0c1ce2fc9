// A page for the browser frontend's tests: its clock moves only when the
// host gives control back (Yield), as the browser's does for the program,
// or, to stand for the run's own work, a little at every look at it; it
// keeps what it was given to show and hands over the controls a test puts
// in its way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "frontends/web/browser_page.h"

namespace pc {

// A picture the page was given to draw.
struct Drawn {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  Region changed;
};

// A state the page was shown, and the page's clock then.
struct ShownState {
  PlayerState state;
  Micros clock = 0;
};

// What the page saw and what it does; it outlives the page, which the
// player owns.
struct PageState {
  Micros clock = 5000000;
  Micros clock_per_look = 0;  // how far each look at the clock moves it
  CanvasView view{6, 4, {}};
  std::vector<Micros> yields;
  int wakes = 0;
  std::vector<ViewerInput> controls;  // for the next TakeControls
  std::vector<Drawn> drawn;
  std::vector<ShownState> states;
  std::vector<std::vector<RunMark>> marks;
  std::size_t time_keys = 0;
  std::vector<SubtitleText> subtitles;  // the lines shown last
  std::optional<int> ended;
  std::vector<std::pair<Micros, RgbImage>> saved;  // the pictures saved, at their moments
  // Runs at each Yield, as the page's events would: keys, controls.
  std::function<void()> during_yield;

  const PlayerState& last_state() const { return states.back().state; }
};

class FakePage final : public BrowserPage {
 public:
  explicit FakePage(PageState& state) : s_(state) {}

  Micros Now() override { return s_.clock += s_.clock_per_look; }
  void Yield(Micros us) override {
    s_.yields.push_back(us);
    s_.clock += us;
    if (s_.during_yield) s_.during_yield();
  }
  void Wake() override { ++s_.wakes; }
  void TakeControls(std::vector<ViewerInput>& input) override {
    input.insert(input.end(), s_.controls.begin(), s_.controls.end());
    s_.controls.clear();
  }
  CanvasView View() override { return s_.view; }
  void Show(const CanvasPicture& picture) override {
    s_.drawn.push_back({picture.width,
                        picture.height,
                        {picture.rgba.begin(), picture.rgba.end()},
                        picture.changed});
  }
  void Play(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const PlayerState& state) override { s_.states.push_back({state, s_.clock}); }
  void ShowMarks(std::span<const RunMark> marks) override {
    s_.marks.emplace_back(marks.begin(), marks.end());
  }
  void ShowSubtitles(std::span<const SubtitleText> lines) override {
    s_.subtitles.assign(lines.begin(), lines.end());
  }
  void ShowTimeKeys(std::span<const TimeKey> keys) override { s_.time_keys = keys.size(); }
  void SavePicture(const RgbImage& picture, Micros t) override {
    s_.saved.emplace_back(t, picture);
  }
  void Ended(int exit_code) override { s_.ended = exit_code; }

 private:
  PageState& s_;
};

}  // namespace pc
