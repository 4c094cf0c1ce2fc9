// ForwardingHost: the player's host in a run apart: every call crosses to
// the window's process, which serves the real host (apart/run_apart.h). A
// picture is rendered into the shared page and only its size crosses. What
// the hurry calls at every retrace stays here: StayResponsive does nothing
// (the window's process keeps its window answering by itself), and WallNow
// reads the steady clock where the host said its wall clock is that one.
#pragma once

#include "apart/run_link.h"
#include "timeline/player_host.h"
#include "video/rgb_image.h"

namespace pc {

class ForwardingHost final : public PlayerHost {
 public:
  explicit ForwardingHost(RunLink& link) : link_(link) {}

  Micros WallNow() override;
  bool WallIsSteadyClock() const override { return link_.steady_wall(); }
  void Wait(Micros until, std::vector<ViewerInput>& input) override;
  void TakePicture(Micros t, const Screen& screen) override;
  void ShowPicture() override;
  void QueueSound(std::span<const std::int16_t> samples) override;
  void ClearSound() override;
  void ShowState(const PlayerState& state) override;
  void ShowSubtitles(std::span<const SubtitleText> lines) override;
  void WriteConsole(std::string_view utf8) override;
  void StayResponsive() override {}
  void Closed(int exit_code) override;

 private:
  RunLink& link_;
  RgbImage image_;
};

}  // namespace pc
