// What a checkpoint of a run apart costs (apart/fork_checkpoints.h), for the
// cartoons named: each played apart as the recorder plays it (every wait
// answered 1 s after it begins), with a run memory as the player's
// (machine/run_memory.h, whose copies make most of the process's size, as
// they do the player's), a checkpoint kept at the first retrace of
// every kEvery of its time up to its end or kUntil. Said: how long Keep
// takes (the fork), what the checkpoints hold once all are kept (and per
// checkpoint), and how long a resume takes from the run that asks to the
// run resumed going on.
//
//   checkpoint_bench [NAME...]   (default: villages aquarium)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apart/kept_memory.h"
#include "apart/run_apart.h"
#include "base/byte_codec.h"
#include "clock/steady_clock.h"
#include "in_process_cartoons.h"
#include "machine/frontend.h"
#include "machine/run_loop.h"
#include "machine/run_memory.h"

namespace pc::bench {
namespace {

constexpr Micros kEvery = 4 * kMicrosPerSecond;
constexpr Micros kUntil = 10 * 60 * kMicrosPerSecond;
constexpr KeyStroke kEnter{13, 0x1C};

// Plays the run as the recorder does, keeping checkpoints as it goes; the
// middle one is resumed once all are kept.
class Keeping final : public Frontend {
 public:
  Keeping(PlayerHost& host, Checkpoints& checkpoints) : host_(host), checkpoints_(checkpoints) {}

  void OnEvent(Micros t, const MachineEvent& event) override {
    if (std::holds_alternative<WaitEvent>(event)) keys_.push_back(t + kMicrosPerSecond);
  }
  void OnRetrace(Micros t, const Screen&, bool) override {
    if (t < next_keep_) return;
    next_keep_ += kEvery;
    const Micros before = SteadyNow();
    const std::optional<std::vector<std::uint8_t>> resumed = checkpoints_.Keep(kept_.size());
    if (resumed) return Resumed(*resumed);
    kept_.push_back(static_cast<double>(SteadyNow() - before) / kMicrosPerMilli);
  }
  void PollKeys(Micros now, KeySink& keys) override {
    while (next_key_ < keys_.size() && keys_[next_key_] <= now) {
      keys.Press(kEnter);
      ++next_key_;
    }
  }
  Micros NextKeyDue(Micros now) override {
    return next_key_ < keys_.size() ? keys_[next_key_] : now + kMicrosPerSecond / 70;
  }
  Micros Deadline() const override { return kUntil; }
  bool QuitRequested() const override { return quit_; }
  // As the player's: what it keeps makes the process's size.
  RunMemory* Memory() override { return &memory_; }
  void WriteConsole(std::string_view) override {}
  void OnEnd(Micros, int, const Screen&) override {}

  // Once the run has ended: what the checkpoints hold, then a resume.
  void Report() {
    // Until every checkpoint has been measured in turn.
    const auto turns = static_cast<Micros>(kept_.size() / KeptMemory::kPerMeasure + 2);
    std::this_thread::sleep_for(std::chrono::microseconds(turns * ApartRun::kMeasureEvery));
    std::vector<double> sorted = kept_;
    std::sort(sorted.begin(), sorted.end());
    const double mb = static_cast<double>(checkpoints_.bytes()) / (1 << 20);
    char line[200];
    std::snprintf(line, sizeof line, "| %zu | %.2f | %.2f | %.1f | %.2f |", kept_.size(),
                  sorted.empty() ? 0 : sorted[sorted.size() / 2],
                  sorted.empty() ? 0 : sorted.back(), mb,
                  kept_.empty() ? 0 : mb / static_cast<double>(kept_.size()));
    host_.WriteConsole(line);
    ByteWriter asked;
    asked.Put<Micros>(SteadyNow());
    checkpoints_.Resume(kept_.size() / 2, asked.bytes());
    host_.WriteConsole(" - |\n");
  }

 private:
  void Resumed(const std::vector<std::uint8_t>& knowledge) {
    ByteReader in(knowledge);
    const Micros took = SteadyNow() - in.Get<Micros>();
    char line[64];
    std::snprintf(line, sizeof line, " %.2f |\n", static_cast<double>(took) / kMicrosPerMilli);
    host_.WriteConsole(line);
    quit_ = true;
  }

  PlayerHost& host_;
  Checkpoints& checkpoints_;
  std::vector<Micros> keys_;
  std::size_t next_key_ = 0;
  Micros next_keep_ = 0;
  std::vector<double> kept_;
  bool quit_ = false;
  RunMemory memory_;
};

// Prints what the run writes, and answers nothing else.
class PrintingHost final : public PlayerHost {
 public:
  Micros WallNow() override { return SteadyNow(); }
  bool WallIsSteadyClock() const override { return true; }
  void Wait(Micros, std::vector<ViewerInput>&) override {}
  void TakePicture(Micros, const Screen&) override {}
  void ShowPicture() override {}
  void QueueSound(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const PlayerState&) override {}
  void ShowSubtitles(std::span<const SubtitleText>) override {}
  void WriteConsole(std::string_view utf8) override {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
  }
  void StayResponsive() override {}
  void Closed(int) override {}
};

}  // namespace
}  // namespace pc::bench

int main(int argc, char** argv) {
  using namespace pc;
  std::vector<std::string> names(argv + 1, argv + argc);
  if (names.empty()) names = {"villages", "aquarium"};
  std::printf(
      "| cartoon | checkpoints | keep median ms | keep worst ms | kept MB | MB per checkpoint | "
      "resume ms |\n|---|---:|---:|---:|---:|---:|---:|\n");
  for (const std::string& name : names) {
    const testing::InProcessCartoon& cartoon = testing::FindInProcessCartoon(name);
    const MachineSettings settings = testing::CartoonSettings(name, "period");
    Expected<std::unique_ptr<ApartRun>> run =
        ApartRun::Fork(name, [&](PlayerHost& host, Checkpoints& checkpoints) {
          bench::Keeping keeping(host, checkpoints);
          const int code = RunMachine(settings, keeping, cartoon.main_routine);
          if (!keeping.QuitRequested()) keeping.Report();
          return code;
        });
    if (!run) {
      std::fprintf(stderr, "checkpoint_bench: %s\n", run.error().message.c_str());
      return 1;
    }
    std::printf("| %s ", name.c_str());
    std::fflush(stdout);
    bench::PrintingHost host;
    (*run)->Serve(host);
  }
  return 0;
}
