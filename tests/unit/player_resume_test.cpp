// The player through checkpoints that really resume: each a process forked
// at its retrace, waiting on a pipe of its own name for the knowledge a
// seek hands it, which forks again to go on as the run while the run it
// replaces ends. The host's state lives in memory every process of the
// session shares, so the viewer's script goes on across the processes as
// it would across one. What the viewer saw at each look, and the console
// text, are those of the same script played without checkpoints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "clock/profile.h"
#include "machine/run_loop.h"
#include "pc/console.h"
#include "pc/graph.h"
#include "pc/runtime.h"
#include "timeline/player.h"

namespace pc {
namespace {

constexpr Micros kS = kMicrosPerSecond;
constexpr int kMostLooks = 32;

using Script = std::vector<std::pair<Micros, std::vector<ViewerInput>>>;

// What every process of a session shares.
struct Session {
  Micros wall;
  std::size_t next;  // of the script
  Micros last_input;
  std::uint64_t taken, shown;  // pictures, by their hashes
  Micros position;
  int looks;
  Micros looked_at[kMostLooks];
  std::uint64_t looked[kMostLooks];
  char console[4096];
  std::size_t console_size;
  int resumed;
  bool over;
};

std::uint64_t HashOf(const RgbImage& picture) {
  std::uint64_t h = 1469598103934665603ull;
  for (const std::uint8_t b : picture.rgb) h = (h ^ b) * 1099511628211ull;
  return h;
}

// FakeHost's rules (fake_player_host.h), over the shared state.
class SharedHost final : public PlayerHost {
 public:
  SharedHost(Session& s, const Script& script) : s_(s), script_(script) {}
  Micros WallNow() override { return s_.wall; }
  void Wait(Micros until, std::vector<ViewerInput>& input) override {
    if (until == kNever && s_.looks < kMostLooks) {
      s_.looked_at[s_.looks] = s_.position;
      s_.looked[s_.looks++] = s_.shown;
    }
    if (s_.next < script_.size() && (until == kNever || script_[s_.next].first <= until)) {
      s_.wall = std::max(s_.wall, script_[s_.next].first);
      s_.last_input = s_.wall;
      const std::vector<ViewerInput>& now = script_[s_.next++].second;
      input.insert(input.end(), now.begin(), now.end());
      return;
    }
    if (until == kNever || (s_.next == script_.size() && s_.wall - s_.last_input >= kS)) {
      input.push_back(ViewerQuit{});
      return;
    }
    s_.wall = std::max(s_.wall, until);
  }
  void TakePicture(Micros t, const Screen& screen) override {
    screen.Render(t, picture_);
    s_.taken = HashOf(picture_);
  }
  void ShowPicture() override { s_.shown = s_.taken; }
  void QueueSound(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const PlayerState& state) override { s_.position = state.position; }
  void ShowSubtitles(std::span<const SubtitleText>) override {}
  void WriteConsole(std::string_view utf8) override {
    const std::size_t n = std::min(utf8.size(), sizeof(s_.console) - s_.console_size);
    std::memcpy(s_.console + s_.console_size, utf8.data(), n);
    s_.console_size += n;
  }
  void StayResponsive() override {}
  void Closed(int) override {}

 private:
  Session& s_;
  const Script& script_;
  RgbImage picture_;
};

class ForkedCheckpoints final : public Checkpoints {
 public:
  ForkedCheckpoints(Session& s, std::string dir) : s_(s), dir_(std::move(dir)) {}

  std::optional<std::vector<std::uint8_t>> Keep(std::uint64_t id) override {
    const std::string pipe = PipeOf(id);
    if (::mkfifo(pipe.c_str(), 0600) != 0) return std::nullopt;
    const pid_t kept = ::fork();
    if (kept != 0) return std::nullopt;
    // The checkpoint: each knowledge it is handed starts a run from here.
    for (;;) {
      const int fd = ::open(pipe.c_str(), O_RDONLY);
      if (fd < 0) ::_exit(0);
      std::vector<std::uint8_t> knowledge;
      std::uint8_t buffer[1 << 16];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        knowledge.insert(knowledge.end(), buffer, buffer + n);
      }
      ::close(fd);
      if (knowledge.empty()) {  // dropped
        ::unlink(pipe.c_str());
        ::_exit(0);
      }
      if (::fork() == 0) {
        ++s_.resumed;
        return knowledge;
      }
    }
  }
  bool Kept(std::uint64_t id) const override { return ::access(PipeOf(id).c_str(), F_OK) == 0; }
  bool Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) override {
    const int fd = ::open(PipeOf(id).c_str(), O_WRONLY);
    if (fd < 0) return false;
    for (std::size_t at = 0; at < knowledge.size();) {
      const ssize_t n = ::write(fd, knowledge.data() + at, knowledge.size() - at);
      if (n <= 0) ::_exit(1);
      at += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ::_exit(0);
  }
  void Drop(std::uint64_t id) override {
    if (const int fd = ::open(PipeOf(id).c_str(), O_WRONLY); fd >= 0) ::close(fd);
  }
  std::size_t bytes() const override { return 0; }

 private:
  std::string PipeOf(std::uint64_t id) const { return dir_ + "/" + std::to_string(id); }
  Session& s_;
  std::string dir_;
};

// Lines on the text screen for 10 s, a wait, then bars for 20 s.
void LinesWaitBars() {
  for (int i = 0; i < 40; ++i) {
    WriteLn("line " + std::to_string(i));
    Delay(250);
  }
  std::int16_t driver = VGA, mode = VGAMed;
  InitGraph(driver, mode, CARTOONS_BIN_DIR);
  ReadKey();
  for (int i = 0; i < 200; ++i) {
    SetFillStyle(SolidFill, static_cast<std::uint16_t>(i % 15 + 1));
    Bar(i, i, i + 100, i + 50);
    Delay(100);
  }
}

// Plays the script in a session of processes of its own, and what it left.
Session PlayInSession(const Script& script, bool through_checkpoints) {
  auto* s = static_cast<Session*>(
      ::mmap(nullptr, sizeof(Session), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  std::memset(s, 0, sizeof(Session));
  char dir[] = "/tmp/player-resume-XXXXXX";
  EXPECT_NE(::mkdtemp(dir), nullptr);
  const pid_t session = ::fork();
  if (session == 0) {
    ::setpgid(0, 0);
    MachineSettings settings;
    settings.program = "test";
    settings.profile = FindProfile("instant");
    SharedHost host(*s, script);
    ForkedCheckpoints checkpoints(*s, dir);
    Player player(host, {.survey_budget = kNever,
                         .checkpoints = through_checkpoints ? &checkpoints : nullptr});
    RunMachine(settings, player, LinesWaitBars);
    s->over = true;
    ::_exit(0);
  }
  ::setpgid(session, session);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!s->over && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(s->over) << "the session ended";
  // The checkpoints still waiting, and the session if it hung.
  ::kill(-session, SIGKILL);
  while (::waitpid(-session, nullptr, 0) > 0) {
  }
  std::filesystem::remove_all(dir);
  Session left = *s;
  ::munmap(s, sizeof(Session));
  return left;
}

TEST(PlayerResume, ARunResumedFromACheckpointShowsWhatTheRunItReplacesWouldHave) {
  const ViewerInput pause = TimeCommand::kPlayPause;
  struct Case {
    const char* what;
    Script script;
  };
  const Case cases[] = {
      {"seeks and steps while paused, then a key and seeks in play",
       {{0, {pause, SeekTo{20 * kS}}},
        {0, {SeekTo{6 * kS}}},
        {0, {SeekTo{15 * kS}}},
        {0, {TimeCommand::kRetraceBack}},
        {0, {SeekTo{2 * kS}}},
        {0, {SeekTo{25 * kS}, TimeCommand::kStepBack}},
        {0, {pause}},
        {1 * kS, {KeyStroke{'x', 0x2D}}},
        {3 * kS, {pause, SeekTo{8 * kS}}},
        {3 * kS, {pause}},
        {5 * kS, {pause, SeekTo{20 * kS}}},
        {5 * kS, {TimeCommand::kBack5}}}},
      {"the end, steps, a stretch played again, a branch, played again from the end",
       {{0, {pause, TimeCommand::kToEnd}},
        {0, {SeekTo{12 * kS}}},
        {0, {TimeCommand::kStepBack}},
        {0, {TimeCommand::kStepBack}},
        {0, {TimeCommand::kStepForward}},
        {0, {pause}},
        {1 * kS, {TimeCommand::kLoopFrom}},
        {2 * kS, {SeekTo{16 * kS}, TimeCommand::kLoopUntil}},
        {5 * kS, {TimeCommand::kLoop, pause}},
        {5 * kS, {SeekTo{9 * kS}, pause}},
        {6 * kS, {KeyStroke{'q', 0x10}}},
        {7 * kS, {pause, SeekTo{3 * kS}}},
        {7 * kS, {SeekTo{29 * kS}}},
        {7 * kS, {pause}},
        {30 * kS, {KeyStroke{13, 0x1C}}},
        {31 * kS, {pause, SeekTo{27 * kS}}}}},
  };
  for (const Case& c : cases) {
    const Session plain = PlayInSession(c.script, false);
    const Session resumed = PlayInSession(c.script, true);
    EXPECT_GT(resumed.resumed, 0) << c.what;
    ASSERT_EQ(resumed.looks, plain.looks) << c.what;
    ASSERT_GT(plain.looks, 0) << c.what;
    for (int i = 0; i < plain.looks; ++i) {
      EXPECT_EQ(resumed.looked_at[i], plain.looked_at[i]) << c.what << ": look " << i;
      EXPECT_EQ(resumed.looked[i], plain.looked[i]) << c.what << ": the picture at look " << i;
    }
    EXPECT_EQ(std::string(resumed.console, resumed.console_size),
              std::string(plain.console, plain.console_size))
        << c.what;
  }
}

}  // namespace
}  // namespace pc
