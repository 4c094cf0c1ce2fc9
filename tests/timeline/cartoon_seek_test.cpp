// The timeline on the real cartoons: each played by the player in this
// process, the viewer pressing keys and seeking about, against the
// recorder run with the keys the player ended up with. After every seek the
// picture on view is the recorder's picture at that moment, byte for byte,
// the subtitles and captions shown are those the recorder's trace has on
// view then, and the sound from a moment on is audio.wav from that moment on.
// Played as the window plays it, apart with checkpoints that are processes
// (apart/run_apart.h), the host served here, the viewer sees, reads and
// hears at every look what the player in this process shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apart/run_apart.h"
#include "fake_checkpoints.h"
#include "fake_player_host.h"
#include "frontends/headless/headless_frontend.h"
#include "frontends/headless/recording_names.h"
#include "in_process_cartoons.h"
#include "machine/run_loop.h"
#include "png/png_writer.h"
#include "timeline/player.h"
#include "trace_reader.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;

constexpr Micros kS = kMicrosPerSecond;
constexpr Micros kMs = kMicrosPerMilli;
constexpr KeyStroke kSpace{32, 0x39};
// How much of the sound after a moment is compared.
constexpr Micros kHeard = 400 * kMs;

// A moment the viewer seeks to while paused, or a step from the one before
// (`at` unused), which lands where the recorder's shot is compared. Past the
// end, the player lands on the end: the recorder's final picture.
struct Look {
  Micros at;
  bool past_end = false;
  std::optional<TimeCommand> step{};
};

struct SeekCase {
  const char* cartoon;
  const char* what;
  // What the viewer does first, at wall times from the start: keys for the
  // cartoon, and a pause (or a step back, which pauses too).
  std::vector<std::pair<Micros, ViewerInput>> first;
  std::vector<Look> looks;
  // Then, playing from this moment, the sound is heard for kHeard.
  std::optional<Micros> listen_from;
};

// Named in a failure by what it plays.
void PrintTo(const SeekCase& c, std::ostream* out) {
  *out << c.cartoon << ": " << c.what;
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The English of the lines a trace has on view at `t` (kNever: at its end),
// in the order they came.
std::vector<std::string> LinesOnView(const Trace& trace, Micros t) {
  std::vector<std::pair<bool, int>> ids;
  std::vector<std::string> lines;
  for (const TraceEvent& e : trace.events()) {
    if (e.t_us > t) break;
    const bool caption = e.Is<ev::Caption>();
    const ev::Line* line = SubtitleLineOf(e);
    if (line == nullptr) continue;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (ids[i] != std::pair{caption, line->id}) continue;
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    if (line->on) {
      ids.push_back({caption, line->id});
      lines.push_back(line->en);
    }
  }
  return lines;
}

std::vector<std::string> EnglishOf(const std::vector<SubtitleText>& shown) {
  std::vector<std::string> lines;
  for (const SubtitleText& line : shown) lines.push_back(line.english);
  return lines;
}

std::string PngOf(const RgbImage& picture) {
  std::ostringstream out;
  EXPECT_TRUE(WritePng(picture, out));
  return out.str();
}

// The recorder's run of the cartoon with `keys` (none: every wait answered
// as usual), its shots at `shots`, into `dir`.
void Record(const char* cartoon, const std::vector<TimedKey>& keys,
            const std::vector<Micros>& shots, const fs::path& dir) {
  HeadlessOptions options;
  options.out_dir = dir.string();
  options.keys_given = !keys.empty();
  for (const TimedKey& k : keys) options.script.push_back({false, k.t, {k.key}});
  options.shots = shots;
  Expected<std::unique_ptr<Frontend>> recorder = MakeHeadlessFrontend(options);
  ASSERT_TRUE(recorder) << recorder.error().message;
  RunMachine(CartoonSettings(cartoon, "period"), **recorder,
             FindInProcessCartoon(cartoon).main_routine);
}

class CartoonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RunInBinDirectory(); }
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = fs::temp_directory_path() / ("cartoon-seek-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

class CartoonSeekTest : public CartoonTest, public ::testing::WithParamInterface<SeekCase> {};

// How a case is played.
enum class Through {
  kRunsAgain,        // in this process, a seek back running the program again
  kFakeCheckpoints,  // in this process, each resume played as the resumed run
                     // plays it (timeline/fake_checkpoints.h)
  kForkCheckpoints,  // apart as the window plays it, the checkpoints processes
                     // (apart/run_apart.h), the host served here
};

// What the viewer saw and read at each look (each wait for the viewer while
// paused), then heard, and how it ended.
struct Played {
  std::vector<RgbImage> seen;
  std::vector<std::vector<std::string>> subtitles;
  std::vector<Micros> landed;
  // The run's keys at each look, where the player is in this process.
  std::vector<std::vector<TimedKey>> keys;
  std::vector<std::int16_t> sound;
  std::string console;
  std::optional<int> closed;
  int exit_code = 0;
  int resumes = 0;
  // The moments of the checkpoints resumed, where they are the test's own.
  std::vector<Micros> resumed_at;
  bool bad_knowledge = false;
};

using Script = std::function<void(FakeHost&)>;

Played Play(const char* cartoon, const Script& script, Through through) {
  FakeHost host;
  script(host);
  Played played;
  const Player* in_process = nullptr;
  host.paused_hook_ = [&] {
    if (!host.state().paused) return;
    played.seen.push_back(host.shown());
    played.subtitles.push_back(EnglishOf(host.subtitles()));
    played.landed.push_back(host.state().position);
    if (in_process != nullptr) played.keys.push_back(in_process->keys().keys());
  };
  // Heard for kHeard after it plays on, then the viewer closes.
  host.give_up_after_ = kHeard;
  PlayerOptions options{.exit_at_end = false, .survey_budget = kNever};
  const MachineSettings settings = CartoonSettings(cartoon, "period");
  void (*const main_routine)() = FindInProcessCartoon(cartoon).main_routine;
  if (through == Through::kForkCheckpoints) {
    Expected<std::unique_ptr<ApartRun>> run = ApartRun::Fork(settings, main_routine, options);
    if (!run) {
      ADD_FAILURE() << cartoon << ": " << run.error().message;
      return played;
    }
    played.exit_code = (*run)->Serve(host);
    played.resumes = (*run)->resumes();
  } else {
    FakeCheckpoints checkpoints([&in_process] { return in_process->state().position; }, true);
    if (through == Through::kFakeCheckpoints) options.checkpoints = &checkpoints;
    Player player(host, options);
    in_process = &player;
    played.exit_code = RunMachine(settings, player, main_routine);
    played.resumes = checkpoints.replayed();
    played.bad_knowledge = checkpoints.bad_knowledge();
    for (const FakeCheckpoints::Resumed& r : checkpoints.resumed())
      played.resumed_at.push_back(r.t);
  }
  played.sound = host.sound();
  played.console = host.console();
  played.closed = host.closed();
  return played;
}

// The viewer's part in a case: what it does first, then a seek or a step
// at each look, and playing on to listen.
Script ScriptOf(const SeekCase& c) {
  return [&c](FakeHost& host) {
    for (const auto& [wall, input] : c.first) host.At(wall, input);
    for (const Look& look : c.looks) {
      if (look.step) {
        host.AtLook(*look.step);
      } else {
        host.AtLook(SeekTo{look.at});
      }
    }
    if (c.listen_from) {
      host.AtLook(SeekTo{*c.listen_from});
      host.AtLook(TimeCommand::kPlayPause);
    }
  };
}

// What was seen and heard against the recorder's run with the keys the
// player had at the first look.
void ExpectTheRecorders(const SeekCase& c, const Played& played, const fs::path& dir) {
  // The first look is the pause itself; then one a seek or a step.
  ASSERT_EQ(played.seen.size(), 1 + c.looks.size() + (c.listen_from ? 1 : 0));
  const std::vector<RgbImage>& seen = played.seen;
  const std::vector<Micros>& landed = played.landed;
  std::vector<Micros> shots;
  for (std::size_t i = 0; i < c.looks.size(); ++i) {
    if (!c.looks[i].past_end) shots.push_back(c.looks[i].step ? landed[1 + i] : c.looks[i].at);
  }
  Record(c.cartoon, played.keys.front(), shots, dir);
  const Trace trace = ReadTrace((dir / kTraceName).string());
  for (std::size_t i = 0; i < c.looks.size(); ++i) {
    const Look& look = c.looks[i];
    const Micros at = look.step ? landed[1 + i] : look.at;
    const fs::path expected = dir / (look.past_end ? kFinalPictureName : ShotName(at));
    EXPECT_TRUE(PngOf(seen[1 + i]) == Bytes(expected))
        << c.what << ": the picture after " << (look.step ? "a step" : "a seek") << " to "
        << at / kMs << " ms";
    // A step to a picture that differs shows one.
    const bool to_a_change =
        look.step == TimeCommand::kStepBack || look.step == TimeCommand::kStepForward;
    if (to_a_change) {
      EXPECT_FALSE(seen[1 + i] == seen[i]) << c.what << ": look " << i << " shows another picture";
    }
    EXPECT_EQ(played.subtitles[1 + i], LinesOnView(trace, look.past_end ? kNever : at))
        << c.what << ": the subtitles at " << at / kMs << " ms";
  }
  if (c.listen_from) {
    // audio.wav: a 44-byte header, then 16-bit samples from time 0.
    const std::string wav = Bytes(dir / kAudioName);
    const auto first = static_cast<std::size_t>(
        (*c.listen_from * kSoundRate + kMicrosPerSecond - 1) / kMicrosPerSecond);
    const auto count = static_cast<std::size_t>(kHeard * kSoundRate / kMicrosPerSecond);
    ASSERT_GE(played.sound.size(), count / 2) << c.what;
    const std::size_t n = std::min(count, played.sound.size());
    ASSERT_GE(wav.size(), 44 + 2 * (first + n)) << c.what;
    const std::string heard(reinterpret_cast<const char*>(played.sound.data()), 2 * n);
    EXPECT_TRUE(heard == wav.substr(44 + 2 * first, 2 * n))
        << c.what << ": the sound from " << *c.listen_from / kMs << " ms";
  }
}

// Everything the viewer saw, read and heard, look by look, the same.
void ExpectTheSame(const char* what, const Played& apart, const Played& here) {
  ASSERT_EQ(apart.seen.size(), here.seen.size()) << what << ": the looks";
  for (std::size_t i = 0; i < here.seen.size(); ++i) {
    EXPECT_EQ(apart.landed[i], here.landed[i]) << what << ": where look " << i << " landed";
    EXPECT_TRUE(apart.seen[i] == here.seen[i])
        << what << ": the picture at look " << i << ", " << here.landed[i] / kMs << " ms";
    EXPECT_EQ(apart.subtitles[i], here.subtitles[i]) << what << ": the subtitles at look " << i;
  }
  EXPECT_TRUE(apart.sound == here.sound) << what << ": the sound heard, " << apart.sound.size()
                                         << " samples against " << here.sound.size();
  EXPECT_EQ(apart.console, here.console) << what;
  EXPECT_EQ(apart.closed, here.closed) << what;
  EXPECT_EQ(apart.exit_code, here.exit_code) << what;
}

TEST_P(CartoonSeekTest, SeeksShowTheRecordersPictureAndPlayItsSound) {
  const SeekCase& c = GetParam();
  ExpectTheRecorders(c, Play(c.cartoon, ScriptOf(c), Through::kRunsAgain), dir_);
}

TEST_P(CartoonSeekTest, SeeksThroughCheckpointsShowTheRecordersPictureAndPlayItsSound) {
  const SeekCase& c = GetParam();
  const Played played = Play(c.cartoon, ScriptOf(c), Through::kFakeCheckpoints);
  EXPECT_GT(played.resumes, 0) << c.what << ": a seek resumed a checkpoint";
  EXPECT_FALSE(played.bad_knowledge) << c.what;
  ExpectTheRecorders(c, played, dir_);
}

// The window's way: the run apart, its checkpoints processes that really
// resume.
TEST_P(CartoonSeekTest, SeeksApartThroughItsCheckpointsShowWhatTheRunInThisProcessShows) {
  const SeekCase& c = GetParam();
  const Played apart = Play(c.cartoon, ScriptOf(c), Through::kForkCheckpoints);
  EXPECT_GT(apart.resumes, 0) << c.what << ": a seek resumed a checkpoint";
  ExpectTheSame(c.what, apart, Play(c.cartoon, ScriptOf(c), Through::kRunsAgain));
}

const ViewerInput kPause = TimeCommand::kPlayPause;
constexpr Look kNextPicture{0, false, TimeCommand::kStepForward};
constexpr Look kPictureBefore{0, false, TimeCommand::kStepBack};
constexpr Look kNextRetrace{0, false, TimeCommand::kRetraceForward};

INSTANTIATE_TEST_SUITE_P(
    Cartoons, CartoonSeekTest,
    ::testing::Values(
        SeekCase{"river",
                 "forward to the landscape, back to the titles, on to the fish",
                 {{0, kPause}},
                 {{360 * kS}, {100 * kS}, {981600 * kMs}, {30 * kS}},
                 981500 * kMs},
        SeekCase{"tower",
                 "into the falling whistle",
                 {{0, kPause}},
                 {{13050 * kMs}, {5 * kS}},
                 13050 * kMs},
        SeekCase{"aquarium",
                 "a ghost run back to the swim, then just after the first wait's answer",
                 {{0, kPause}},
                 {{200 * kS}, {50 * kS}, {253500 * kMs}, {254 * kS}},
                 std::nullopt},
        SeekCase{"cloudsun",
                 "back over the saved blocks: the ghost gives them back",
                 {{0, kPause}},
                 {{30 * kS}, {10 * kS}, {60 * kS}},
                 std::nullopt},
        SeekCase{"trafficlight",
                 "the truck's block, sought back",
                 {{0, kPause}},
                 {{5 * kS}, {4500 * kMs}, {1 * kS}},
                 std::nullopt},
        // The key waits in the buffer until the title, at about 7 s, which
        // it ends at once.
        SeekCase{"spaceship",
                 "a key pressed during the drive, then back across it and past the end",
                 {{5 * kS, KeyStroke{kSpace}}, {6 * kS, kPause}},
                 {{6500 * kMs}, {3 * kS}, {60 * kS, true}},
                 10 * kMs},
        SeekCase{"villages",
                 "a key ends it; back before the key",
                 {{5 * kS, KeyStroke{kSpace}}, {6 * kS, TimeCommand::kStepBack}},
                 {{3 * kS}, {4500 * kMs}},
                 std::nullopt},
        // Most retraces leave the picture as it was: the steps to one that
        // differs, on and back, and back again over ground a ghost went.
        SeekCase{"spinstar",
                 "steps to the pictures that differ, and a retrace exactly",
                 {{0, kPause}},
                 {{20 * kS},
                  kNextPicture,
                  kNextPicture,
                  kPictureBefore,
                  kNextRetrace,
                  {60 * kS},
                  {40 * kS},
                  kPictureBefore,
                  kPictureBefore},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<SeekCase>& info) { return std::string(info.param.cartoon); });

// A checkpoint kept after a branch never serves a run that left it. A key
// at 5 s ends the fish's swim; the program waits for Enter, and the viewer
// leaves the wait alone while the run plays that branch to 20 s, keeping
// checkpoints. A seek to 18 s answers the wait as the recorder does, which
// none of them did: the run ends at 7 s. Back before the key, playing on
// without it (a new branch), a seek past where the old branch's checkpoints
// were shows the new branch's picture, the recorder's with its keys.
TEST_F(CartoonTest, ASeekPastTheCheckpointsOfABranchLeftShowsTheNewBranch) {
  const char* const cartoon = "aquarium";
  constexpr Micros kPast = 18 * kS;
  const Script script = [](FakeHost& host) {
    host.At(5 * kS, KeyStroke{kSpace});
    host.At(20 * kS, kPause);
    host.AtLook(SeekTo{kPast});
    host.AtLook(SeekTo{3 * kS});
    host.AtLook(kPause);
    host.At(26 * kS, kPause);
    host.AtLook(SeekTo{kPast});
  };
  const Played here = Play(cartoon, script, Through::kRunsAgain);
  const Played apart = Play(cartoon, script, Through::kForkCheckpoints);
  EXPECT_GT(apart.resumes, 0);
  ExpectTheSame("a branch left", apart, here);

  // The looks: the pause, the old branch sought past the key (its end),
  // back before the key, the pause on the new branch, past the key again.
  ASSERT_EQ(here.seen.size(), 5u);
  const auto has_the_key = [](const std::vector<TimedKey>& keys) {
    return std::any_of(keys.begin(), keys.end(), [](const TimedKey& k) { return k.key == kSpace; });
  };
  ASSERT_TRUE(has_the_key(here.keys[1]));
  ASSERT_FALSE(has_the_key(here.keys[4])) << "playing on after the seek back dropped the key";
  EXPECT_FALSE(apart.seen[4] == apart.seen[1]) << "the old branch's picture";
  const std::pair<std::size_t, const char*> branches[] = {{1, "old"}, {4, "new"}};
  for (const auto& [look, which] : branches) {
    const fs::path dir = dir_ / which;
    Record(cartoon, here.keys[look], {kPast}, dir);
    EXPECT_TRUE(PngOf(apart.seen[look]) == Bytes(dir / ShotName(kPast)))
        << "the " << which << " branch's picture";
  }
}

// A checkpoint kept in a wait before the recorder answers it serves a run
// that answers it, and the run resumed there takes the answer. The survey
// keeps one at about 68 s, in the closing wait (67.58 s to the answer at
// 68.58 s); playing on from 2 s drops the survey's keys beyond, so a seek
// past the end answers the wait again and lands on the end.
TEST_F(CartoonTest, ASeekFromACheckpointInAWaitTakesTheAnswerToCome) {
  const char* const cartoon = "cloudsun";
  constexpr Micros kWaitBegins = 67576904, kEnd = 68576904;
  const Script script = [](FakeHost& host) {
    host.At(0, kPause);
    host.AtLook(SeekTo{2 * kS});
    host.AtLook(kPause);
    host.At(1 * kS, kPause);
    host.AtLook(SeekTo{69500 * kMs});
  };
  const Played here = Play(cartoon, script, Through::kRunsAgain);
  ASSERT_FALSE(here.landed.empty());
  EXPECT_EQ(here.landed.back(), kEnd);
  const Played fake = Play(cartoon, script, Through::kFakeCheckpoints);
  ExpectTheSame("through checkpoints", fake, here);
  const Played apart = Play(cartoon, script, Through::kForkCheckpoints);
  EXPECT_GT(apart.resumes, 0);
  ExpectTheSame("apart", apart, here);
  EXPECT_TRUE(std::any_of(fake.resumed_at.begin(), fake.resumed_at.end(), [](Micros t) {
    return t > kWaitBegins && t < kWaitBegins + kWaitAnswerDelay;
  })) << "the seek resumed the checkpoint in the wait";
}

}  // namespace
}  // namespace pc::testing
