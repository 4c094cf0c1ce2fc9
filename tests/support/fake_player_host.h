// A player host with no window, for tests: the wall clock is simulated, the
// viewer's input is scripted at wall times, and what would be on view and
// heard is kept. With nothing left in the script, the viewer closes: at once
// when the player waits for the viewer, otherwise once give_up_after_ of
// wall time has gone by since the last input. Input given for the next
// look waits for the player to wait for the viewer, as a viewer does who
// looks at each picture before going on; it never goes to a host that only
// looks in while the run is busy (a run apart's, apart/run_apart.h).
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "timeline/player_host.h"
#include "video/rgb_image.h"

namespace pc::testing {

class FakeHost final : public PlayerHost {
 public:
  static constexpr Micros kGiveUp = 3600 * kMicrosPerSecond;

  // What the viewer does, at a wall time. A look hook runs at each wait
  // while the player is paused, before the next input.
  void At(Micros wall, ViewerInput input) { script_.push_back({wall, false, {input}}); }
  // Several at once, handed over in one wait, as a host does with events
  // that piled up.
  void AtOnce(Micros wall, std::vector<ViewerInput> inputs) {
    script_.push_back({wall, false, std::move(inputs)});
  }
  // At the next wait for the viewer once what comes before is handed over.
  void AtLook(ViewerInput input) { script_.push_back({0, true, {input}}); }

  Micros WallNow() override { return wall_; }
  void Wait(Micros until, std::vector<ViewerInput>& input) override {
    if (paused_hook_ && until == kNever) paused_hook_();
    if (next_ < script_.size() && Due(script_[next_], until)) {
      const Given& now = script_[next_++];
      wall_ = std::max(wall_, now.wall);
      last_input_ = wall_;
      input.insert(input.end(), now.inputs.begin(), now.inputs.end());
      return;
    }
    if (until == kNever || (next_ == script_.size() && wall_ - last_input_ >= give_up_after_)) {
      input.push_back(ViewerQuit{});
      return;
    }
    wall_ = std::max(wall_, until);
  }
  void TakePicture(Micros t, const Screen& screen) override {
    screen.Render(t, taken_);
    taken_at_ = t;
  }
  void ShowPicture() override {
    shown_ = taken_;
    shown_at_ = taken_at_;
  }
  void QueueSound(std::span<const std::int16_t> samples) override {
    sound_.insert(sound_.end(), samples.begin(), samples.end());
  }
  void ClearSound() override { sound_.clear(); }
  void ShowState(const PlayerState& state) override { state_ = state; }
  void WriteConsole(std::string_view utf8) override { console_ += utf8; }
  void ShowSubtitles(std::span<const SubtitleText> lines) override {
    subtitles_.assign(lines.begin(), lines.end());
  }
  void StayResponsive() override {}
  void Closed(int exit_code) override { closed_ = exit_code; }

  std::function<void()> paused_hook_;
  Micros give_up_after_ = kGiveUp;
  const RgbImage& shown() const { return shown_; }
  Micros shown_at() const { return shown_at_; }
  const std::vector<std::int16_t>& sound() const { return sound_; }
  const PlayerState& state() const { return state_; }
  // The subtitles and captions last shown.
  const std::vector<SubtitleText>& subtitles() const { return subtitles_; }
  // The console text written, in order.
  const std::string& console() const { return console_; }
  // The exit code the program closed with, once it has.
  std::optional<int> closed() const { return closed_; }

 private:
  struct Given {
    Micros wall;
    bool at_look;
    std::vector<ViewerInput> inputs;
  };
  static bool Due(const Given& given, Micros until) {
    if (until == kNever) return true;
    return !given.at_look && given.wall <= until;
  }

  Micros wall_ = 0;
  Micros last_input_ = 0;
  std::vector<Given> script_;
  std::size_t next_ = 0;
  RgbImage taken_, shown_;
  Micros taken_at_ = 0, shown_at_ = 0;
  std::vector<std::int16_t> sound_;
  PlayerState state_;
  std::vector<SubtitleText> subtitles_;
  std::optional<int> closed_;
  std::string console_;
};

}  // namespace pc::testing
