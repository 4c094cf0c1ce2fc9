#include "page_seeks.h"

#include <memory>
#include <optional>

#include "clock/steady_clock.h"
#include "frontends/web/browser_page.h"
#include "frontends/web/page_player.h"
#include "machine/run_loop.h"
#include "reach_watch.h"

namespace pc::bench {
namespace {

class SilentPage final : public BrowserPage {
 public:
  explicit SilentPage(SeekRound& round) : round_(round) {}

  Micros Now() override { return SteadyNow(); }
  // Hurrying, the host gives control back for no time; a wait for a time
  // is a wait for the viewer, the player paused where the seek landed.
  void Yield(Micros us) override {
    if (sought_ && us > 0) {
      round_.Landed(shown_);
      sought_.reset();
    }
  }
  void Wake() override {}
  // Looked at only while the player waits for the viewer: after its survey,
  // and after each seek has landed.
  void TakeControls(std::vector<ViewerInput>& input) override {
    if (sought_) return;
    round_.SurveyEnded();
    sought_ = round_.Next();
    if (sought_) {
      input.push_back(SeekTo{*sought_});
    } else {
      input.push_back(ViewerQuit{});
    }
  }
  CanvasView View() override { return {kCanvasWidth, kCanvasHeight, PictureLook{}}; }
  void Show(const CanvasPicture&) override {}
  void Play(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const PlayerState& state) override { shown_ = state.position; }
  void ShowMarks(std::span<const RunMark>) override {}
  void ShowSubtitles(std::span<const SubtitleText>) override {}
  void ShowTimeKeys(std::span<const TimeKey>) override {}
  void Ended(int) override {}
  void SavePicture(const RgbImage&, Micros) override {}

 private:
  SeekRound& round_;
  std::optional<Micros> sought_;  // the seek on its way
  Micros shown_ = 0;              // the moment on view
};

}  // namespace

SeekTimes SeekOnPage(const testing::InProcessCartoon& cartoon, const MachineSettings& settings,
                     PlayerOptions options, SeekRound round) {
  options.at = round.opens_at();
  PagePlayer page = MakePagePlayer(std::make_unique<SilentPage>(round), options);
  ReachWatch watch(*page.player, round);
  RunMachine(settings, watch, cartoon.main_routine);
  return round.times();
}

}  // namespace pc::bench
