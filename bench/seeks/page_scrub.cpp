#include "page_scrub.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "clock/steady_clock.h"
#include "frontends/web/browser_page.h"
#include "frontends/web/page_player.h"
#include "machine/run_loop.h"
#include "page_seeks.h"
#include "seek_round.h"

namespace pc::bench {
namespace {

class ScrubbedPage final : public BrowserPage {
 public:
  ScrubbedPage(ScrubRound& round, Micros run) : round_(round), run_(run) {}

  Micros Now() override { return SteadyNow(); }
  // The browser runs its event loop meanwhile: the pointer's next move ends
  // the wait, as a control does.
  void Yield(Micros us) override {
    if (us <= 0) return;
    double until = NowMs() + static_cast<double>(us) / kMicrosPerMilli;
    if (const std::optional<double> move = round_.NextDueMs()) until = std::min(until, *move);
    const double left = until - NowMs();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
  }
  void Wake() override {}
  // The program looks only while it waits: first after its survey, then
  // whenever a seek has landed, taking every move made since it looked last.
  void TakeControls(std::vector<ViewerInput>& input) override {
    round_.Begin(shown_, run_);
    if (round_.Finished()) {
      input.push_back(ViewerQuit{});
      return;
    }
    for (const int i : round_.Due()) {
      const Micros moment = std::llround(ScrubRound::Along(i) * ScrubberMax()) * kMicrosPerMilli;
      round_.Sent(i, moment);
      input.push_back(SeekTo{moment});
    }
  }
  CanvasView View() override { return {kCanvasWidth, kCanvasHeight, PictureLook{}}; }
  void Show(const CanvasPicture&) override {}
  void Play(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const PlayerState& state) override {
    shown_ = state.position;
    if (!state.seeking) round_.OnView(state.position);
  }
  void ShowMarks(std::span<const RunMark>) override {}
  void ShowSubtitles(std::span<const SubtitleText>) override {}
  void ShowTimeKeys(std::span<const TimeKey>) override {}
  void Ended(int) override {}
  void SavePicture(const RgbImage&, Micros) override {}

 private:
  // The scrubber's range in milliseconds, as the page sets it from the run.
  double ScrubberMax() const { return std::ceil(static_cast<double>(run_) / kMicrosPerMilli); }

  ScrubRound& round_;
  Micros run_;
  Micros shown_ = 0;  // the moment on view
};

}  // namespace

ScrubTimes ScrubOnPage(const testing::InProcessCartoon& cartoon, const MachineSettings& settings,
                       const PlayerOptions& options, Micros run) {
  ScrubRound round;
  PagePlayer page = MakePagePlayer(std::make_unique<ScrubbedPage>(round, run), options);
  RunMachine(settings, *page.player, cartoon.main_routine);
  return round.times();
}

}  // namespace pc::bench
