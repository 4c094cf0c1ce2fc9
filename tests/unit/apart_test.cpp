// The run apart: the player in a process of its own over a host served in
// this one, what crosses between them, its checkpoints kept and resumed as
// processes, and a run that crashes or hangs.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apart/host_calls.h"
#include "apart/run_apart.h"
#include "base/exit_codes.h"
#include "clock/profile.h"
#include "clock/steady_clock.h"
#include "fake_player_host.h"
#include "machine/run_loop.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace pc {
namespace {

using testing::FakeHost;

constexpr Micros kSecond = kMicrosPerSecond;
constexpr KeyStroke kX{'x', 0x2D};

TEST(ApartCalls, WhatCrossesComesBackTheSame) {
  PlayerState state{.position = 1234567, .speed = {1, 4}, .paused = true, .help = true};
  state.map.Learn({1000000, RunMark::Kind::kWait});
  state.map.Learn({2000000, RunMark::Kind::kGraphicsMode});
  state.map.LearnEnd({5000000, 3});
  state.ended = 3;
  state.past_end = true;
  state.seeking = kNever;
  state.loop = {.whole = true, .from = 250, .until = std::nullopt};
  PlayerState open{.waiting = true};
  open.map.Learn({7, RunMark::Kind::kTextMode});
  open.map.LearnOpenUntil(9000);
  const std::vector<ViewerInput> inputs = {kX,
                                           TimeCommand::kStepBack,
                                           SeekTo{42},
                                           ChooseSpeed{{16, 1}},
                                           ChoosePaused{true},
                                           ViewerQuit{},
                                           ToTenth{7}};
  const std::vector<SubtitleText> lines = {{false, 3, "Hello", "Привет"}, {true, 9, "", "звук"}};

  ByteWriter out;
  PutState(out, state);
  PutState(out, open);
  PutInputs(out, inputs);
  PutLines(out, lines);
  ByteReader in(out.bytes());
  EXPECT_EQ(GetState(in), state);
  EXPECT_EQ(GetState(in), open);
  // The inputs have no equality of their own: each the same kind, and the
  // same bytes again.
  const std::vector<ViewerInput> got = GetInputs(in);
  ASSERT_EQ(got.size(), inputs.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].index(), inputs[i].index());
  ByteWriter again;
  PutInputs(again, got);
  ByteWriter first;
  PutInputs(first, inputs);
  EXPECT_EQ(again.bytes(), first.bytes());
  EXPECT_EQ(GetLines(in), lines);
  EXPECT_TRUE(in.done());

  // Cut short, nothing is made up.
  ByteWriter input;
  PutInputs(input, inputs);
  std::vector<std::uint8_t> short_bytes = input.bytes();
  short_bytes.resize(short_bytes.size() - 2);
  ByteReader cut(short_bytes);
  EXPECT_TRUE(GetInputs(cut).empty());
}

// Lines every 250 ms, a wait for a key at 1 s, a tone, more lines.
void Counting() {
  for (int i = 0; i < 4; ++i) {
    WriteLn("before " + std::to_string(i));
    Delay(250);
  }
  const char key = ReadKey();
  WriteLn(std::string("key ") + key);
  Sound(440);
  Delay(300);
  NoSound();
  for (int i = 0; i < 8; ++i) {
    WriteLn("after " + std::to_string(i));
    Delay(250);
  }
  Halt(5);
}

MachineSettings Settings() {
  MachineSettings settings;
  settings.program = "fixture";
  settings.profile = FindProfile("instant");
  return settings;
}

// The viewer's script: a seek, a key at the wait, a seek back, a step, then
// playing to the end.
void Script(FakeHost& host) {
  host.At(0, SeekTo{2 * kSecond});
  host.At(kSecond, ChoosePaused{false});
  host.At(kSecond + 100000, kX);
  host.At(3 * kSecond, SeekTo{kSecond / 2});
  host.At(3 * kSecond + 1, TimeCommand::kStepForward);
}

TEST(RunApart, ThePlayerApartShowsWhatItShowsInProcess) {
  const PlayerOptions options{.paused = true, .exit_at_end = true};
  FakeHost here;
  Script(here);
  Player player(here, options);
  const int code_here = RunMachine(Settings(), player, Counting);

  FakeHost apart;
  Script(apart);
  Expected<std::unique_ptr<ApartRun>> run = ApartRun::Fork(Settings(), Counting, options);
  ASSERT_TRUE(run) << run.error().message;
  const int code_apart = (*run)->Serve(apart);

  EXPECT_EQ(code_apart, code_here);
  EXPECT_EQ(apart.closed(), here.closed());
  EXPECT_EQ(apart.state(), here.state());
  EXPECT_EQ(apart.shown_at(), here.shown_at());
  EXPECT_TRUE(apart.shown() == here.shown()) << "the picture on view differs";
  EXPECT_EQ(apart.sound(), here.sound());
  EXPECT_EQ(apart.subtitles(), here.subtitles());
}

// A host that keeps what the run wrote and, once `quit_after` looks have
// found nothing new, says the viewer closed.
class ConsoleHost final : public PlayerHost {
 public:
  Micros WallNow() override { return SteadyNow(); }
  bool WallIsSteadyClock() const override { return true; }
  void Wait(Micros, std::vector<ViewerInput>& input) override {
    if (++looks_ >= quit_after) input.push_back(ViewerQuit{});
  }
  void TakePicture(Micros, const Screen&) override {}
  void ShowPicture() override {}
  void QueueSound(std::span<const std::int16_t>) override {}
  void ClearSound() override {}
  void ShowState(const PlayerState&) override {}
  void ShowSubtitles(std::span<const SubtitleText>) override {}
  void WriteConsole(std::string_view utf8) override { console += utf8; }
  void StayResponsive() override {}
  void Closed(int) override {}

  std::string console;
  int quit_after = 1 << 30;

 private:
  int looks_ = 0;
};

std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  std::ifstream list("/proc/self/task/" + std::to_string(getpid()) + "/children");
  for (pid_t pid; list >> pid;) children.push_back(pid);
  return children;
}

void Say(PlayerHost& host, const std::string& line) {
  host.WriteConsole(line + "\n");
}

// A count in the run's own memory, kept at 2 and resumed from at 4.
int Count(PlayerHost& host, Checkpoints& checkpoints) {
  int count = 0;
  bool resumed = false;
  while (count < 6) {
    ++count;
    Say(host, "count " + std::to_string(count) + " in " + std::to_string(getpid()));
    if (count == 2) {
      if (const std::optional<std::vector<std::uint8_t>> knowledge = checkpoints.Keep(1)) {
        resumed = true;
        Say(host, "resumed with " + std::string(knowledge->begin(), knowledge->end()));
      }
    }
    if (count == 4 && !resumed) {
      Say(host, checkpoints.Kept(1) ? "kept" : "not kept");
      Say(host, checkpoints.Resume(2, {}) ? "resumed 2" : "no 2");
      const std::string knowledge = "what the player learnt";
      checkpoints.Resume(
          1, {reinterpret_cast<const std::uint8_t*>(knowledge.data()), knowledge.size()});
      Say(host, "not resumed");
    }
  }
  Say(host, checkpoints.Kept(1) ? "still kept" : "gone");
  return 40 + count;
}

// Drops the "in PID" of each line, keeping the lines.
std::string WithoutPids(const std::string& console, std::vector<std::string>& pids) {
  std::string out;
  std::size_t at = 0;
  while (at < console.size()) {
    const std::size_t end = console.find('\n', at);
    std::string line = console.substr(at, end - at);
    if (const std::size_t in = line.find(" in "); in != std::string::npos) {
      pids.push_back(line.substr(in + 4));
      line.resize(in);
    }
    out += line + "\n";
    at = end + 1;
  }
  return out;
}

TEST(ForkCheckpoints, ARunResumedGoesOnFromItsCheckpointWithTheKnowledgeAndTheCheckpointStays) {
  Expected<std::unique_ptr<ApartRun>> run = ApartRun::Fork("fixture", Count);
  ASSERT_TRUE(run) << run.error().message;
  ConsoleHost counted;
  EXPECT_EQ((*run)->Serve(counted), 46);
  std::vector<std::string> pids;
  EXPECT_EQ(WithoutPids(counted.console, pids),
            "count 1\ncount 2\ncount 3\ncount 4\nkept\nno 2\n"
            "resumed with what the player learnt\ncount 3\ncount 4\ncount 5\ncount 6\n"
            "still kept\n");
  ASSERT_EQ(pids.size(), 8u);
  EXPECT_EQ(pids[0], pids[3]);
  EXPECT_NE(pids[4], pids[0]) << "the resumed run is another process";
  EXPECT_NE(pids[4], std::to_string(getpid()));
  run->reset();
  EXPECT_TRUE(Children().empty()) << "every process of the run is gone and reaped";
}

// Keeps a checkpoint, then changes `mb` megabytes it shares with it, and
// says what the checkpoints hold once measured, then again once dropped.
int Dirty(PlayerHost& host, Checkpoints& checkpoints) {
  constexpr std::size_t kMb = 1 << 20;
  std::vector<std::uint8_t> pages(16 * kMb, 1);
  const auto measured = [&] {
    std::this_thread::sleep_for(std::chrono::microseconds(3 * ApartRun::kMeasureEvery));
    Say(host, std::to_string(checkpoints.bytes() / kMb));
  };
  if (checkpoints.Keep(1)) return 1;
  measured();
  for (std::size_t i = 0; i < pages.size(); i += 4096) pages[i] = 2;
  measured();
  checkpoints.Drop(1);
  measured();
  return 0;
}

TEST(ForkCheckpoints, ACheckpointCostsThePagesChangedAfterItUntilDropped) {
  // What the run shares with this process is counted out of the
  // checkpoints' cost; under the address sanitizer this process's shadow
  // memory, shared by the fork, is far larger than what they hold.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory hides what a checkpoint holds";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer's shadow memory hides what a checkpoint holds";
#endif
#endif
  Expected<std::unique_ptr<ApartRun>> run = ApartRun::Fork("fixture", Dirty);
  ASSERT_TRUE(run) << run.error().message;
  ConsoleHost host;
  EXPECT_EQ((*run)->Serve(host), 0);
  std::istringstream said(host.console);
  std::size_t kept = 0, changed = 0, dropped = 0;
  said >> kept >> changed >> dropped;
  EXPECT_LT(kept, 4u) << "a checkpoint that shares every page costs next to nothing";
  // Less what this process, forked from, still shares with both.
  EXPECT_NEAR(static_cast<double>(changed), 16, 4) << "the old copies of the 16 MB changed since";
  EXPECT_EQ(dropped, 0u);
}

int Segv(PlayerHost&, Checkpoints&) {
  std::raise(SIGSEGV);
  return 0;
}

// No handler sees it: told by how the process ended.
int Killed(PlayerHost&, Checkpoints&) {
  kill(getpid(), SIGKILL);
  return 0;
}

int Aborts(PlayerHost&, Checkpoints&) {
  std::abort();
}

// Resumed from a checkpoint, so that the run is not this process's child.
int AbortsWhenResumed(PlayerHost&, Checkpoints& checkpoints) {
  if (checkpoints.Keep(1)) std::abort();
  checkpoints.Resume(1, {});
  return 0;
}

int Hangs(PlayerHost&, Checkpoints& checkpoints) {
  checkpoints.Keep(1);
  for (volatile bool forever = true; forever;) {
  }
  return 0;
}

TEST(RunApart, ARunThatCrashesIsSaidAndOneThatHangsEndsAtOnceWhenClosed) {
  struct Case {
    const char* what;
    ApartBody body;
    int quit_after;
    int code;
    const char* said;
  };
  const Case cases[] = {
      {"SIGSEGV", Segv, 1 << 30, kExitRunFailed,
       "fixture: the cartoon stopped: its run ended on SIGSEGV (segmentation fault)\n"},
      {"SIGKILL", Killed, 1 << 30, kExitRunFailed,
       "fixture: the cartoon stopped: its run ended on SIGKILL (killed)\n"},
      {"abort", Aborts, 1 << 30, kExitRunFailed,
       "fixture: the cartoon stopped: its run ended on SIGABRT (aborted)\n"},
      {"abort after a resume", AbortsWhenResumed, 1 << 30, kExitRunFailed,
       "fixture: the cartoon stopped: its run ended on SIGABRT (aborted)\n"},
      {"a hang, the window closed", Hangs, 3, kExitInterrupted, ""},
  };
  for (const Case& c : cases) {
    Expected<std::unique_ptr<ApartRun>> run = ApartRun::Fork("fixture", c.body);
    ASSERT_TRUE(run) << c.what;
    ConsoleHost host;
    host.quit_after = c.quit_after;
    ::testing::internal::CaptureStderr();
    const Micros began = SteadyNow();
    const int code = (*run)->Serve(host);
    const Micros took = SteadyNow() - began;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.what;
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_LT(took, 2 * kSecond) << c.what;
    EXPECT_TRUE(Children().empty()) << c.what << ": every process of the run is gone";
  }
}

}  // namespace
}  // namespace pc
