// The timeline on the real cartoons: each played by the player in this
// process, the viewer pressing keys and seeking about, against the
// recorder run with the keys the player ended up with. After every seek the
// picture on view is the recorder's picture at that moment, byte for byte,
// the subtitles and captions shown are those the recorder's trace has on
// view then, and the sound from a moment on is audio.wav from that moment on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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
void Record(const SeekCase& c, const std::vector<TimedKey>& keys, const std::vector<Micros>& shots,
            const fs::path& dir) {
  HeadlessOptions options;
  options.out_dir = dir.string();
  options.keys_given = !keys.empty();
  for (const TimedKey& k : keys) options.script.push_back({false, k.t, {k.key}});
  options.shots = shots;
  Expected<std::unique_ptr<Frontend>> recorder = MakeHeadlessFrontend(options);
  ASSERT_TRUE(recorder) << recorder.error().message;
  RunMachine(CartoonSettings(c.cartoon, "period"), **recorder,
             FindInProcessCartoon(c.cartoon).main_routine);
}

class CartoonSeekTest : public ::testing::TestWithParam<SeekCase> {
 protected:
  static void SetUpTestSuite() { RunInBinDirectory(); }
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("cartoon-seek-" + std::to_string(::getpid()) + "-" + GetParam().cartoon);
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Plays the case, through checkpoints when asked (each resume played as the
// resumed run plays it, timeline/fake_checkpoints.h), and compares what was
// seen and heard with the recorder's run with the same keys.
void PlayAndCompare(const SeekCase& c, const fs::path& dir, bool through_checkpoints) {
  FakeHost host;
  for (const auto& [wall, input] : c.first) host.At(wall, input);
  for (const Look& look : c.looks) {
    if (look.step) {
      host.At(0, *look.step);
    } else {
      host.At(0, SeekTo{look.at});
    }
  }
  if (c.listen_from) {
    host.At(0, SeekTo{*c.listen_from});
    host.At(0, TimeCommand::kPlayPause);
  }
  std::vector<RgbImage> seen;
  std::vector<std::vector<std::string>> subtitles_seen;
  std::vector<Micros> landed;
  std::vector<TimedKey> keys;
  const Player* playing = nullptr;
  FakeCheckpoints checkpoints([&playing] { return playing->state().position; }, true);
  Player player(host, {.exit_at_end = false,
                       .survey_budget = kNever,
                       .checkpoints = through_checkpoints ? &checkpoints : nullptr});
  playing = &player;
  host.paused_hook_ = [&] {
    // Only the looks of a paused player, not the hold at an end.
    if (!player.state().paused) return;
    if (seen.empty()) keys = player.keys().keys();
    seen.push_back(host.shown());
    subtitles_seen.push_back(EnglishOf(host.subtitles()));
    landed.push_back(player.state().position);
  };
  // Heard for kHeard after it plays on, then the viewer closes.
  host.give_up_after_ = kHeard;
  RunMachine(CartoonSettings(c.cartoon, "period"), player,
             FindInProcessCartoon(c.cartoon).main_routine);

  // The first look is the pause itself; then one a seek or a step.
  ASSERT_EQ(seen.size(), 1 + c.looks.size() + (c.listen_from ? 1 : 0));
  std::vector<Micros> shots;
  for (std::size_t i = 0; i < c.looks.size(); ++i) {
    if (!c.looks[i].past_end) shots.push_back(c.looks[i].step ? landed[1 + i] : c.looks[i].at);
  }
  if (through_checkpoints) {
    EXPECT_GT(checkpoints.replayed(), 0) << c.what << ": a seek resumed a checkpoint";
    EXPECT_FALSE(checkpoints.bad_knowledge()) << c.what;
  }
  Record(c, keys, shots, dir);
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
    EXPECT_EQ(subtitles_seen[1 + i], LinesOnView(trace, look.past_end ? kNever : at))
        << c.what << ": the subtitles at " << at / kMs << " ms";
  }
  if (c.listen_from) {
    // audio.wav: a 44-byte header, then 16-bit samples from time 0.
    const std::string wav = Bytes(dir / kAudioName);
    const auto first = static_cast<std::size_t>(
        (*c.listen_from * kSoundRate + kMicrosPerSecond - 1) / kMicrosPerSecond);
    const auto count = static_cast<std::size_t>(kHeard * kSoundRate / kMicrosPerSecond);
    ASSERT_GE(host.sound().size(), count / 2) << c.what;
    const std::size_t n = std::min(count, host.sound().size());
    ASSERT_GE(wav.size(), 44 + 2 * (first + n)) << c.what;
    const std::string heard(reinterpret_cast<const char*>(host.sound().data()), 2 * n);
    EXPECT_TRUE(heard == wav.substr(44 + 2 * first, 2 * n))
        << c.what << ": the sound from " << *c.listen_from / kMs << " ms";
  }
}

TEST_P(CartoonSeekTest, SeeksShowTheRecordersPictureAndPlayItsSound) {
  PlayAndCompare(GetParam(), dir_, false);
}

TEST_P(CartoonSeekTest, SeeksThroughCheckpointsShowTheRecordersPictureAndPlayItsSound) {
  PlayAndCompare(GetParam(), dir_, true);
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

}  // namespace
}  // namespace pc::testing
