// How long a seek takes to land, picture on view, in every cartoon under the
// default profile: the player's survey first, then 20 moments spread evenly
// over the run (over the survey's reach for one that runs until a key),
// sought forward one after the other from the start, then back from the
// end, each timed on the host's clock from the viewer's input to the
// picture on view. Pin it to one processor (scripts/bench.sh does).
//
//   build/bench/seek_bench [NAME...]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "in_process_cartoons.h"
#include "machine/run_loop.h"
#include "timeline/player.h"

namespace {

using pc::Micros;

constexpr int kMoments = 20;

double NowMs() {
  using std::chrono::duration;
  return duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A host with no window: the wall clock is simulated, so that nothing is
// waited for but the work itself; the seeks come one after the other, each
// once the one before has landed.
class BenchHost final : public pc::PlayerHost {
 public:
  // The player whose survey gives the moments.
  void Watch(const pc::Player& player) { player_ = &player; }

  Micros WallNow() override { return wall_; }
  void Wait(Micros until, std::vector<pc::ViewerInput>& input) override {
    if (until != pc::kNever) {
      wall_ = std::max(wall_, until);
      return;
    }
    // Paused: the seek asked for before, if any, has landed.
    const double now = NowMs();
    if (asked_) {
      landed_.push_back(now - asked_at_);
    } else {
      survey_ms_ = now - started_;
    }
    if (!PlanMoments()) {
      input.push_back(pc::ViewerQuit{});
      return;
    }
    asked_ = true;
    asked_at_ = NowMs();
    input.push_back(pc::SeekTo{moments_[next_++]});
  }
  void TakePicture(Micros t, const pc::Screen& screen) override { screen.Render(t, picture_); }
  void ShowPicture() override {}
  void QueueSound(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const pc::PlayerState&) override {}
  void WriteConsole(std::string_view) override {}
  void StayResponsive() override {}
  void Closed(int) override {}

  double survey_ms() const { return survey_ms_; }
  // The forward seeks, then the backward ones.
  std::vector<double> forward() const { return {landed_.begin(), landed_.begin() + kMoments}; }
  std::vector<double> back() const { return {landed_.begin() + kMoments, landed_.end()}; }
  Micros reach() const { return reach_; }

 private:
  // The moments once the survey is known; false when all have been sought.
  bool PlanMoments() {
    if (moments_.empty()) {
      const pc::RunMap& map = player_->map();
      reach_ = map.end() ? map.end()->t : map.open_until().value_or(0);
      for (int i = 1; i <= kMoments; ++i) moments_.push_back(reach_ * i / kMoments);
      for (int i = kMoments - 1; i >= 0; --i) moments_.push_back(reach_ * i / kMoments);
    }
    return next_ < moments_.size();
  }

  const pc::Player* player_ = nullptr;
  Micros wall_ = 0;
  double started_ = NowMs();
  double survey_ms_ = 0;
  bool asked_ = false;
  double asked_at_ = 0;
  std::vector<Micros> moments_;
  std::size_t next_ = 0;
  std::vector<double> landed_;
  Micros reach_ = 0;
  pc::RgbImage picture_;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double Max(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
  pc::testing::RunInBinDirectory();
  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.empty()) {
    for (const auto& c : pc::testing::InProcessCartoons()) names.push_back(c.name);
  }
  std::printf(
      "| cartoon | run | survey ms | forward median ms | forward max ms | back median ms | back "
      "max ms |\n");
  std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
  std::vector<double> all;
  for (const std::string& name : names) {
    const pc::testing::InProcessCartoon& cartoon = pc::testing::FindInProcessCartoon(name);
    BenchHost host;
    pc::Player player(host, {.paused = true});
    host.Watch(player);
    pc::RunMachine(pc::testing::CartoonSettings(name, "period"), player, cartoon.main_routine);
    const std::vector<double> forward = host.forward(), back = host.back();
    std::printf("| %s | %lld:%02lld%s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", name.c_str(),
                static_cast<long long>(host.reach() / 60000000),
                static_cast<long long>(host.reach() / 1000000 % 60),
                player.map().end() ? "" : " (no end)", host.survey_ms(), Median(forward),
                Max(forward), Median(back), Max(back));
    all.insert(all.end(), forward.begin(), forward.end());
    all.insert(all.end(), back.begin(), back.end());
  }
  const auto within =
      std::count_if(all.begin(), all.end(), [](double ms) { return ms <= 1000.0 / 60; });
  std::printf("\nall %zu seeks: median %.1f ms, worst %.1f ms; %zu within one retrace of 60 Hz\n",
              all.size(), Median(all), Max(all), static_cast<std::size_t>(within));
  return 0;
}
