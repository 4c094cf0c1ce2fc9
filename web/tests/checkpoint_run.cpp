// A run on the page's checkpoints (checkpoints.test.mjs runs it in node): a
// program that counts on the screen, once a tenth of a second for three
// seconds, on a frontend that keeps a checkpoint at 1 s and resumes it at
// 2 s. Each tenth it prints the moment, the program's count and a digest of
// the picture on view, so that the test can tell that the run resumed goes
// on as the run that kept it did. The checkpoint is kept deeper on the
// stack than it is resumed from, and the frames on the way are checked
// once it returns. Between the two the run grows its memory
// and fills what it grew, and the run resumed reads it back as zeros.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "clock/profile.h"
#include "frontends/web/page_checkpoints.h"
#include "machine/frontend.h"
#include "machine/machine_settings.h"
#include "machine/run_loop.h"
#include "pc/console.h"
#include "pc/runtime.h"
#include "video/rgb_image.h"

namespace {

using pc::Micros;

constexpr Micros kTenth = pc::kMicrosPerSecond / 10;
constexpr std::uint64_t kCheckpoint = (std::uint64_t{1} << 40) + 1;  // wider than 32 bits
// Enough to grow the memory well past what it was at the checkpoint.
constexpr std::size_t kGrowth = 48 << 20;

int count = 0;

// Uses the stack below where it is called from, as any call does.
void Scribble() {
  volatile char scratch[16384];
  for (std::size_t i = 0; i < sizeof scratch; ++i) scratch[i] = 0;
}

void Counting() {
  std::vector<std::string> lines;
  for (int i = 0; i < 30; ++i) {
    ++count;
    lines.push_back("count " + std::to_string(count));
    pc::WriteLn(lines.back());
    pc::Delay(100);
  }
}

std::uint32_t Digest(const pc::RgbImage& image) {
  std::uint32_t hash = 2166136261u;
  for (std::uint8_t byte : image.rgb) hash = (hash ^ byte) * 16777619u;
  return hash;
}

class KeepingFrontend final : public pc::Frontend {
 public:
  void OnEvent(Micros, const pc::MachineEvent&) override {}
  void OnRetrace(Micros t, const pc::Screen& screen, bool) override {
    if (t >= next_line_) {
      screen.Render(t, image_);
      std::printf("at %lld count %d picture %08x\n", static_cast<long long>(t), count,
                  static_cast<unsigned>(Digest(image_)));
      next_line_ += kTenth;
    }
    if (!kept_ && t >= pc::kMicrosPerSecond) KeepDeeper(4);
    if (!grown_ && t >= 3 * pc::kMicrosPerSecond / 2) Grow();
    if (!resumed_ && t >= 2 * pc::kMicrosPerSecond) Resume();
  }
  void PollKeys(Micros, pc::KeySink&) override {}
  Micros NextKeyDue(Micros) override { return pc::kNever; }
  Micros Deadline() const override { return pc::kNever; }
  bool QuitRequested() const override { return false; }
  pc::RunMemory* Memory() override { return nullptr; }
  void WriteConsole(std::string_view) override {}
  void OnEnd(Micros t, int exit_code, const pc::Screen&) override {
    std::printf("end at %lld exit %d holding %zu\n", static_cast<long long>(t), exit_code,
                checkpoints_.bytes());
    checkpoints_.Drop(kCheckpoint);
    std::printf("dropped: kept %d holding %zu\n", checkpoints_.Kept(kCheckpoint) ? 1 : 0,
                checkpoints_.bytes());
  }

 private:
  // Keeps the checkpoint deeper on the stack than where it is resumed from,
  // and checks that the frames on the way come back whole.
  void KeepDeeper(int frames) {
    volatile char mark[1024];
    for (std::size_t i = 0; i < sizeof mark; ++i) mark[i] = static_cast<char>(frames + i);
    if (frames > 0) {
      KeepDeeper(frames - 1);
    } else {
      Keep();
    }
    Scribble();
    int spoilt = 0;
    for (std::size_t i = 0; i < sizeof mark; ++i)
      spoilt += mark[i] != static_cast<char>(frames + i);
    if (spoilt != 0) std::printf("%d bytes spoilt on the stack\n", spoilt);
  }
  void Keep() {
    kept_ = true;
    const std::optional<std::vector<std::uint8_t>> knowledge = checkpoints_.Keep(kCheckpoint);
    if (!knowledge) {
      std::printf("kept %d holding %zu\n", checkpoints_.Kept(kCheckpoint) ? 1 : 0,
                  checkpoints_.bytes());
      return;
    }
    resumed_ = true;
    std::uintptr_t grown = 0;
    std::string told(knowledge->begin(), knowledge->end());
    if (told.size() > sizeof grown) {
      std::memcpy(&grown, told.data(), sizeof grown);
      told.erase(0, sizeof grown);
    }
    // What the run grew lies beyond the memory as it was kept.
    const auto* bytes = reinterpret_cast<const volatile std::uint8_t*>(grown);
    int nonzero = 0;
    for (std::size_t i = kGrowth / 2; i < kGrowth; i += 4096) nonzero += bytes[i] != 0 ? 1 : 0;
    std::printf("resumed with \"%s\", %d grown pages not zero\n", told.c_str(), nonzero);
  }
  void Grow() {
    grown_ = true;
    grown_at_ = static_cast<std::uint8_t*>(std::malloc(kGrowth));
    std::memset(grown_at_, 0xab, kGrowth);
    std::printf("grown\n");
  }
  void Resume() {
    resumed_ = true;
    if (checkpoints_.Resume(kCheckpoint + 1, {})) std::printf("resumed one not kept\n");
    std::string knowledge(sizeof grown_at_, '\0');
    std::memcpy(knowledge.data(), &grown_at_, sizeof grown_at_);
    knowledge += "the knowledge";
    std::printf("resuming\n");
    checkpoints_.Resume(
        kCheckpoint, {reinterpret_cast<const std::uint8_t*>(knowledge.data()), knowledge.size()});
    std::printf("not resumed\n");
  }

  pc::PageCheckpoints checkpoints_;
  pc::RgbImage image_;
  Micros next_line_ = 0;
  bool kept_ = false;
  bool grown_ = false;
  bool resumed_ = false;
  std::uint8_t* grown_at_ = nullptr;
};

}  // namespace

int main() {
  pc::MachineSettings settings;
  settings.program = "checkpoint_run";
  settings.profile = pc::FindProfile("instant");
  KeepingFrontend frontend;
  return pc::RunMachine(settings, frontend, Counting);
}
