// The window as the benchmark plays in it: the window frontend as shipped,
// the run apart (apart/run_apart.h) with the player and its checkpoints in
// the run's process, served here to the window's host. What the run's
// process knows of how far its runs have reached is written into memory
// shared with this one; the state the window is shown is noted here.
#pragma once

#include <memory>
#include <optional>

#include "apart/run_apart.h"
#include "frontends/window/window_host.h"
#include "in_process_cartoons.h"
#include "machine/machine_settings.h"
#include "timeline/player.h"

namespace pc::bench {

// The window's host, and the player's state as the window is shown it.
class ShownState final : public PlayerHost {
 public:
  explicit ShownState(WindowHost& host) : host_(host) {}

  // None until the survey has ended: the player shows its first state as
  // its first seek lands.
  const std::optional<PlayerState>& state() const { return state_; }

  Micros WallNow() override { return host_.WallNow(); }
  bool WallIsSteadyClock() const override { return host_.WallIsSteadyClock(); }
  void Wait(Micros until, std::vector<ViewerInput>& input) override { host_.Wait(until, input); }
  void TakePicture(Micros t, const Screen& screen) override { host_.TakePicture(t, screen); }
  void ShowPicture() override { host_.ShowPicture(); }
  void QueueSound(std::span<const std::int16_t> samples) override { host_.QueueSound(samples); }
  void ClearSound() override { host_.ClearSound(); }
  void ShowState(const PlayerState& state) override {
    state_ = state;
    host_.ShowState(state);
  }
  void ShowSubtitles(std::span<const SubtitleText> lines) override { host_.ShowSubtitles(lines); }
  void WriteConsole(std::string_view utf8) override { host_.WriteConsole(utf8); }
  void StayResponsive() override { host_.StayResponsive(); }
  void Closed(int exit_code) override { host_.Closed(exit_code); }

 private:
  WindowHost& host_;
  std::optional<PlayerState> state_;
};

class WindowRun {
 public:
  // The run forked and the window opened; none, said on standard error,
  // when either fails.
  static std::unique_ptr<WindowRun> Open(const testing::InProcessCartoon& cartoon,
                                         const MachineSettings& settings,
                                         const PlayerOptions& options);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  WindowHost& host() { return *host_; }
  const ShownState& shown() const { return shown_; }
  // The furthest retrace any run has reached, as the run's process wrote it.
  const Micros* reach() const { return reach_; }
  // Serves the window to the run until it ends.
  void Serve() { run_->Serve(shown_); }

 private:
  WindowRun(std::unique_ptr<ApartRun> run, std::unique_ptr<WindowHost> host, Micros* reach);

  std::unique_ptr<ApartRun> run_;
  std::unique_ptr<WindowHost> host_;
  ShownState shown_;
  Micros* reach_;  // in memory shared with the run's process
};

}  // namespace pc::bench
