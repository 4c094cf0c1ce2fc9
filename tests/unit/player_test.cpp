// The player on a timeline, driven by a fake host in simulated wall time:
// seeks land on the recorder's picture and sound, keys the viewer pressed
// are part of the run, waits the viewer left alone are answered as the
// recorder answers them, speeds scale the sound's length and not its pitch.
#include "timeline/player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "base/exit_codes.h"
#include "clock/profile.h"
#include "fake_checkpoints.h"
#include "fake_player_host.h"
#include "machine/run_loop.h"
#include "pc/console.h"
#include "pc/graph.h"
#include "pc/runtime.h"
#include "speaker/synth.h"

namespace pc {
namespace {

using testing::FakeCheckpoints;
using testing::FakeHost;

constexpr KeyStroke kEnter{13, 0x1C};
constexpr KeyStroke kX{'x', 0x2D};
constexpr KeyStroke kEsc{27, 0x01};
constexpr Micros kSecond = kMicrosPerSecond;

// The program the tests play: lines on the text screen every 250 ms, a
// wait for a key at 1 s, a 300 ms tone of 440 Hz after it, more lines, an
// end at about 3.3 s after the key.
void CountingProgram() {
  for (int i = 0; i < 4; ++i) {
    WriteLn("before " + std::to_string(i));
    Delay(250);
  }
  const char key = ReadKey();
  WriteLn(std::string("key ") + key);
  Sound(440);
  Delay(300);
  NoSound();
  for (int i = 0; i < 12; ++i) {
    WriteLn("after " + std::to_string(i));
    Delay(250);
  }
}

MachineSettings Settings() {
  MachineSettings settings;
  settings.program = "test";
  settings.profile = FindProfile("instant");
  return settings;
}

// What the recorder does, in brief: keys at their times, or, without keys,
// each wait answered with Enter 1 s after it begins; the picture on view at
// chosen moments and the sound from the start.
class Reference final : public Frontend {
 public:
  Reference(std::vector<std::pair<Micros, KeyStroke>> keys, std::vector<Micros> moments)
      : keys_(std::move(keys)), answer_waits_(keys_.empty()), moments_(std::move(moments)) {}

  void OnEvent(Micros t, const MachineEvent& event) override {
    if (const auto* sound = std::get_if<SoundEvent>(&event)) synth_.Set(t, sound->actual_hz);
    if (std::holds_alternative<NoSoundEvent>(event)) synth_.Set(t, 0);
    if (std::holds_alternative<WaitEvent>(event) && answer_waits_) {
      keys_.emplace_back(t + kSecond, kEnter);
    }
  }
  void OnRetrace(Micros t, const Screen& screen, bool) override {
    for (const Micros at : moments_) {
      if (!pictures_.contains(at) && OnViewAt(t, screen.refresh_hz(), at)) {
        screen.Render(std::max(at, t), pictures_[at]);
      }
    }
    synth_.RenderUntil(t, sound_);
  }
  void PollKeys(Micros now, KeySink& keys) override {
    while (next_ < keys_.size() && keys_[next_].first <= now) keys.Press(keys_[next_++].second);
  }
  Micros NextKeyDue(Micros) override { return next_ < keys_.size() ? keys_[next_].first : kNever; }
  Micros Deadline() const override { return 60 * kSecond; }
  bool QuitRequested() const override { return false; }
  RunMemory* Memory() override { return nullptr; }
  void OnEnd(Micros t, int, const Screen& screen) override {
    for (const Micros at : moments_) {
      if (!pictures_.contains(at) && at <= t) screen.Render(t, pictures_[at]);
    }
    synth_.RenderUntil(t, sound_);
  }
  void WriteConsole(std::string_view) override {}

  const RgbImage& picture(Micros at) const { return pictures_.at(at); }
  const std::vector<std::int16_t>& sound() const { return sound_; }

 private:
  std::vector<std::pair<Micros, KeyStroke>> keys_;
  bool answer_waits_;
  std::size_t next_ = 0;
  std::vector<Micros> moments_;
  std::map<Micros, RgbImage> pictures_;
  SpeakerSynth synth_{kSoundRate};
  std::vector<std::int16_t> sound_;
};

Reference RecordReference(std::vector<std::pair<Micros, KeyStroke>> keys,
                          std::vector<Micros> moments, void (*program)() = CountingProgram) {
  Reference reference(std::move(keys), std::move(moments));
  RunMachine(Settings(), reference, program);
  return reference;
}

int Play(Player& player, void (*program)() = CountingProgram) {
  return RunMachine(Settings(), player, program);
}

TEST(Player, TheSurveyKnowsTheLengthAndTheWaitBeforeAnythingPlays) {
  FakeHost host;
  Player player(host, {.paused = true});
  Play(player);
  const Reference untouched = RecordReference({}, {});
  ASSERT_TRUE(player.map().end().has_value());
  // Four lines, a wait answered 1 s later, 300 ms of tone, twelve lines.
  EXPECT_EQ(player.map().end()->t, 1000000 + 1000000 + 300000 + 12 * 250000);
  ASSERT_EQ(player.map().marks().size(), 1u);
  EXPECT_EQ(player.map().marks()[0], (RunMark{1000000, RunMark::Kind::kWait}));
  EXPECT_EQ(host.state().position, 0);
}

// Moments to seek to while paused, each checked against the recorder's
// picture with the same keys: after the wait, after the viewer's key, back
// across it, and past the end.
TEST(Player, SeeksWhilePausedShowTheRecordersPictureWithTheSameKeys) {
  FakeHost host;
  // Played from the start, the viewer presses x at 1.6 s into the wait, then
  // pauses and seeks about.
  host.At(1600000, KeyStroke{kX});
  host.At(2500000, TimeCommand::kPlayPause);
  struct Case {
    const char* what;
    Micros seek;
    Micros expect_at;
  };
  const Case cases[] = {
      {"in the animation after the key", 3800000, 3800000},
      {"back before the key, in the wait", 1300000, 1300000},
      {"forward again across the key", 4100000, 4100000},
      {"a retrace after the start", 10000, 10000},
  };
  for (const Case& c : cases) host.At(0, SeekTo{c.seek});
  std::vector<RgbImage> seen;
  host.paused_hook_ = [&] { seen.push_back(host.shown()); };
  Player player(host, {});
  Play(player);

  std::vector<Micros> moments;
  for (const Case& c : cases) moments.push_back(c.expect_at);
  ASSERT_EQ(player.keys().keys().size(), 1u) << "the viewer's key, kept through the seeks";
  const TimedKey pressed = player.keys().keys()[0];
  EXPECT_EQ(pressed.key, kX);
  const Reference reference = RecordReference({{pressed.t, pressed.key}}, moments);
  // The first look is the pause itself; then one a seek.
  ASSERT_GE(seen.size(), 1 + std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(seen[1 + i] == reference.picture(cases[i].expect_at)) << cases[i].what;
  }
}

// A line on the text screen every 250 ms for a minute.
void MinuteOfLines() {
  for (int i = 0; i < 240; ++i) {
    WriteLn("line " + std::to_string(i));
    Delay(250);
  }
}

// Controls that pile up before the player looks count from the moment the
// seek before them is on its way to, not from the one still on view.
TEST(Player, JumpsAndStepsHandedOverTogetherAddUp) {
  struct Case {
    const char* what;
    std::vector<ViewerInput> together;
    Micros lands_at;      // the retrace landed on
    bool relative;        // after the moment paused at
    Micros pause_at = 0;  // when the viewer pauses and hands the controls over
  };
  const Micros retrace = kMicrosPerSecond / 70;
  const Case cases[] = {
      {"two jumps forward", {TimeCommand::kForward5, TimeCommand::kForward5}, 10000000, true},
      {"forward and back", {TimeCommand::kForward30, TimeCommand::kBack5}, 25000000, true},
      {"a seek and two steps",
       {SeekTo{2000000}, TimeCommand::kRetraceForward, TimeCommand::kRetraceForward},
       2000000 + 2 * retrace + 1,
       false},
      // Back, then to the moment still on view: the seek back is undone.
      {"a jump back and forward again",
       {TimeCommand::kBack5, TimeCommand::kForward5},
       0,
       true,
       6000000},
      {"a seek back and to the moment paused at",
       {SeekTo{1000000}, SeekTo{3000000}},
       3000000,
       false,
       3000000},
      // The step forward counts from the moment before the one paused at.
      {"a step back and forward again",
       {TimeCommand::kRetraceBack, TimeCommand::kRetraceForward},
       retrace,
       true,
       3000000},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.At(c.pause_at, TimeCommand::kPlayPause);
    host.AtOnce(c.pause_at, c.together);
    Micros paused_at = -1, landed = -1;
    int looks = 0;
    host.paused_hook_ = [&] {
      if (++looks == 1) paused_at = host.state().position;
      if (looks == 2) landed = host.shown_at();
    };
    Player player(host, {});
    Play(player, MinuteOfLines);
    EXPECT_NEAR(landed, c.lands_at + (c.relative ? paused_at : 0), retrace) << c.what;
  }
}

TEST(Player, PlayingOnAfterASeekBackDropsTheLaterKeysAndAnUnansweredWaitIsAnsweredAsRecorded) {
  FakeHost host;
  host.At(1600000, KeyStroke{kX});
  host.At(2000000, SeekTo{500000});  // back before the key, playing on
  // The program waits again from 1 s on (at wall 2.5 s); the viewer leaves
  // it alone, then seeks past it: it is answered at 2 s, as the recorder
  // answers it.
  host.At(4500000, SeekTo{3500000});
  host.At(4500000, TimeCommand::kPlayPause);
  RgbImage seen;
  host.paused_hook_ = [&] { seen = host.shown(); };
  Player player(host, {});
  Play(player);
  const Reference untouched = RecordReference({}, {3500000});
  ASSERT_EQ(player.keys().keys().size(), 1u);
  EXPECT_TRUE(player.keys().keys()[0].answer) << "the x is gone, Enter answers the wait";
  EXPECT_EQ(player.keys().keys()[0].t, 2000000);
  EXPECT_TRUE(seen == untouched.picture(3500000));
}

// A seek past a wait left alone, handed over just before the retrace at
// which the recorder answers it, at it, and after: the run is the
// recorder's, the wait answered at 2 s.
TEST(Player, ASeekPastAWaitAroundTheMomentOfItsAnswerLandsOnTheRecordersPicture) {
  const Reference untouched = RecordReference({}, {3500000});
  for (const Micros wall : {1980000, 1995000, 2005000}) {
    FakeHost host;
    host.AtOnce(wall, {SeekTo{3500000}, TimeCommand::kPlayPause});
    RgbImage seen;
    bool waiting = true;
    host.paused_hook_ = [&] {
      seen = host.shown();
      waiting = host.state().waiting;
    };
    Player player(host, {});
    Play(player);
    EXPECT_FALSE(waiting) << wall;
    EXPECT_TRUE(seen == untouched.picture(3500000)) << wall;
    ASSERT_EQ(player.keys().keys().size(), 1u) << wall;
    EXPECT_EQ(player.keys().keys()[0].t, 2000000) << wall;
  }
}

// Left alone past the recorder's answer, a wait takes the run off the
// course the survey knew: its length is no longer shown as known, until a
// run reaches the end again.
TEST(Player, AWaitLeftAloneForgetsTheLengthUntilARunEndsAgain) {
  FakeHost host;
  std::vector<std::optional<Micros>> ends;
  host.At(2500000, TimeCommand::kPlayPause);  // 1.5 s into the wait
  host.At(2500000, SeekTo{4 * kSecond});      // past it: answered at 2 s
  host.At(2500000, SeekTo{10 * kSecond});     // past the end: lands on it
  host.paused_hook_ = [&] {
    const std::optional<RunEnd>& end = host.state().map.end();
    ends.push_back(end ? std::optional<Micros>(end->t) : std::nullopt);
  };
  Player player(host, {});
  Play(player);
  ASSERT_GE(ends.size(), 2u);
  EXPECT_EQ(ends[0], std::nullopt) << "paused in the wait left alone";
  EXPECT_EQ(ends.back(), 5300000) << "known again once a run went to the end";
}

// A bar, then the program's final wait.
void BarThenFinalWait() {
  std::int16_t driver = VGA, mode = VGAMed;
  InitGraph(driver, mode, CARTOONS_BIN_DIR);
  SetFillStyle(SolidFill, 14);
  Bar(100, 100, 300, 200);
  Delay(500);
  ReadKey();
}

// Left alone at its final wait, the run goes on taking copies of the
// screen; a jump forward then answers the wait, and the run that ends at
// the answer, before those copies, still ends on the bar.
TEST(Player, AJumpPastAFinalWaitLeftAloneEndsOnThePictureDrawn) {
  const Reference untouched = RecordReference({}, {1500000}, BarThenFinalWait);
  FakeHost host;
  host.At(5 * kSecond, TimeCommand::kForward5);
  Player player(host, {});
  Play(player, BarThenFinalWait);
  ASSERT_TRUE(player.map().end().has_value());
  EXPECT_EQ(player.map().end()->t, 1500000);
  EXPECT_EQ(host.shown_at(), 1500000);
  EXPECT_TRUE(host.shown() == untouched.picture(1500000));
}

TEST(Player, TheSoundAfterASeekIsTheRecordingsFromThatMoment) {
  FakeHost host;
  // Into the tone, which sounds from 2 s to 2.3 s on the untouched run.
  host.At(0, SeekTo{2100000});
  Player player(host, {});
  Play(player);
  const Reference untouched = RecordReference({}, {});
  const std::size_t from =
      static_cast<std::size_t>(Micros{2100000} * kSoundRate / kMicrosPerSecond);
  ASSERT_GT(host.sound().size(), 1000u);
  const std::vector<std::int16_t> expected(untouched.sound().begin() + from,
                                           untouched.sound().begin() + from + 1000);
  const std::vector<std::int16_t> got(host.sound().begin(), host.sound().begin() + 1000);
  EXPECT_EQ(got, expected);
}

// A chirp at once, a tone at the end.
void EarlyAndLateTones() {
  Delay(20);
  Sound(1000);
  Delay(10);
  NoSound();
  Delay(2000);
  Sound(440);
  Delay(100);
  NoSound();
}

TEST(Player, PlayedFromTheStartAfterTheSurveyTheSoundIsTheRecordings) {
  FakeHost host;  // plays the run whole, then closes it
  Player player(host, {});
  Play(player, EarlyAndLateTones);
  const Reference untouched = RecordReference({}, {}, EarlyAndLateTones);
  ASSERT_GE(host.sound().size(), untouched.sound().size());
  EXPECT_TRUE(std::equal(untouched.sound().begin(), untouched.sound().end(), host.sound().begin()))
      << "the survey's tones come before this run's";
}

// The tone's samples while it sounds, and its period in samples.
struct Tone {
  std::size_t length = 0;
  double period = 0;
};
Tone MeasureTone(const std::vector<std::int16_t>& sound) {
  std::size_t first = 0, last = 0;
  std::vector<std::size_t> rises;
  for (std::size_t i = 1; i < sound.size(); ++i) {
    if (sound[i] != 0) {
      if (first == 0) first = i;
      last = i;
    }
    if (sound[i - 1] < 0 && sound[i] >= 0) rises.push_back(i);
  }
  Tone tone;
  tone.length = last - first + 1;
  if (rises.size() > 2) {
    tone.period = static_cast<double>(rises.back() - rises.front()) / (rises.size() - 1);
  }
  return tone;
}

TEST(Player, AtASpeedAToneKeepsItsPitchAndItsLengthScales) {
  struct Case {
    Speed speed;
    double length_ms;
  };
  for (const Case c : {Case{{1, 1}, 300}, Case{{2, 1}, 150}, Case{{1, 2}, 600}}) {
    FakeHost host;
    host.At(0, KeyStroke{kEnter});  // read at the wait, before the tone
    Player player(host, {.speed = c.speed});
    Play(player);
    const Tone tone = MeasureTone(host.sound());
    EXPECT_NEAR(tone.length * 1000.0 / kSoundRate, c.length_ms, 1) << SpeedText(c.speed);
    EXPECT_NEAR(tone.period, kSoundRate / 440.0, 0.1) << SpeedText(c.speed);
  }
}

TEST(Player, ASpeedChosenFromAListAndAPlayButtonActAsTheySay) {
  FakeHost host;
  host.At(500000, ChooseSpeed{{2, 1}});
  host.At(700000, ChooseSpeed{{3, 1}});  // not one of the speeds
  host.At(700000, ChoosePaused{true});
  host.At(700000, ChoosePaused{true});  // already paused: stays so
  host.At(2000000, ChoosePaused{false});
  host.At(2200000, ChoosePaused{true});
  std::vector<PlayerState> paused;
  host.paused_hook_ = [&] { paused.push_back(host.state()); };
  Player player(host, {});
  Play(player);
  ASSERT_EQ(paused.size(), 3u) << "two looks in the first pause, one in the second";
  constexpr Micros kRetrace = kSecond / 70 + 1;  // one retrace either way, rounded up
  // 0.5 s at the normal speed, then 0.2 s of the wall clock at twice it.
  EXPECT_NEAR(paused[0].position, 900000, kRetrace);
  EXPECT_EQ(paused[1].position, paused[0].position) << "the second pause changed nothing";
  EXPECT_NEAR(paused[2].position, paused[0].position + 400000, kRetrace);
  for (const PlayerState& state : paused) {
    EXPECT_TRUE(state.paused);
    EXPECT_EQ(state.speed, (Speed{2, 1}));
  }
}

TEST(Player, AboveFourTimesNothingIsHeard) {
  FakeHost host;
  host.At(0, KeyStroke{kEnter});
  Player player(host, {.speed = {8, 1}});
  Play(player);
  EXPECT_TRUE(host.sound().empty());
}

TEST(Player, TheHelpShowsUntilAskedAgainOrAnotherTimeKey) {
  FakeHost host;
  host.At(0, TimeCommand::kPlayPause);
  for (const TimeCommand command :
       {TimeCommand::kHelp, TimeCommand::kHelp, TimeCommand::kHelp, TimeCommand::kFaster}) {
    host.At(0, command);
  }
  std::vector<bool> shown;
  host.paused_hook_ = [&] { shown.push_back(host.state().help); };
  Player player(host, {});
  Play(player);
  // The pause, the help on, off, on again, and put away by a speed.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false}));
}

TEST(Player, TheEndHoldsItsPictureUntilEnterPlaysItAgainOrEscCloses) {
  FakeHost host;
  host.At(1500000, KeyStroke{kEnter});     // answers the wait: the end comes at 4.8 s
  host.At(5500000, KeyStroke{'a', 0x1E});  // does nothing at the end
  host.At(6000000, KeyStroke{kEnter});     // play again
  host.At(6100000, KeyStroke{kEsc});       // the new run's program reads it at its wait
  host.At(20000000, KeyStroke{kEsc});      // after the second end: close
  Player player(host, {});
  EXPECT_EQ(Play(player), 0);
  ASSERT_EQ(player.keys().keys().size(), 1u);
  EXPECT_EQ(player.keys().keys()[0].key, kEsc);
  // Pressed 0.1 s into the run played again, it enters the key buffer at the
  // machine's next look at the keys, the retrace after.
  EXPECT_EQ(player.keys().keys()[0].t, 114286);
  ASSERT_TRUE(player.map().end().has_value());
  EXPECT_EQ(player.map().end()->t, 1000000 + 300000 + 12 * 250000);
  EXPECT_EQ(host.state().ended, 0);
}

// At the end, the controls handed over together all count, as they would
// in play, and Enter plays again even at an end reached while paused.
// Eight lines, 2 s.
void TwoSecondsOfLines() {
  for (int i = 0; i < 8; ++i) {
    WriteLn("line " + std::to_string(i));
    Delay(250);
  }
}

TEST(Player, PlayingIntoTheEndWhileTheWholeLoopsPlaysItAgainAndAStretchRepeats) {
  struct Case {
    const char* what;
    std::vector<ViewerInput> keys;  // at 500 ms, while it plays
    Micros closed_at_most;          // where the viewer, closing at 3.2 s, finds it
  };
  const Case cases[] = {
      {"the whole", {TimeCommand::kLoop}, 1300 * kMicrosPerMilli},
      // From 0.5 s to 1 s, where it goes back to 0.5 s.
      {"a stretch",
       {TimeCommand::kLoopFrom, SeekTo{1000 * kMicrosPerMilli}, TimeCommand::kLoopUntil},
       1000 * kMicrosPerMilli},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.AtOnce(500 * kMicrosPerMilli, c.keys);
    host.give_up_after_ = 2700 * kMicrosPerMilli;
    Player player(host, {});
    Play(player, TwoSecondsOfLines);
    EXPECT_FALSE(host.closed()) << c.what << ": the end is not held";
    EXPECT_LE(host.state().position, c.closed_at_most) << c.what;
    EXPECT_TRUE(host.state().loop.Any()) << c.what;
  }
  // Without a loop the end holds, and the viewer closes it there.
  FakeHost host;
  Player player(host, {});
  Play(player, TwoSecondsOfLines);
  EXPECT_EQ(host.closed(), 0);
  EXPECT_EQ(host.state().position, 2 * kSecond);
}

TEST(Player, AtTheEndControlsHandedOverTogetherAllCount) {
  struct Case {
    const char* what;
    std::vector<std::pair<Micros, std::vector<ViewerInput>>> script;
    Micros position;  // at the last look
    bool paused;
  };
  const Case cases[] = {
      {"two jumps back and a pause",
       {{70 * kSecond, {TimeCommand::kBack5, TimeCommand::kBack5, TimeCommand::kPlayPause}}},
       50 * kSecond,
       true},
      {"a jump back, one past the end and a pause",
       {{70 * kSecond, {TimeCommand::kBack5, TimeCommand::kForward30, TimeCommand::kPlayPause}}},
       60 * kSecond,
       true},
      {"Enter at an end reached while paused: played to the end again",
       {{kSecond, {TimeCommand::kPlayPause}},
        {kSecond, {TimeCommand::kToEnd}},
        {kSecond, {KeyStroke{kEnter}}}},
       60 * kSecond,
       false},
  };
  for (const Case& c : cases) {
    FakeHost host;
    for (const auto& [wall, inputs] : c.script) host.AtOnce(wall, inputs);
    PlayerState last;
    host.paused_hook_ = [&] { last = host.state(); };
    Player player(host, {});
    Play(player, MinuteOfLines);
    EXPECT_NEAR(last.position, c.position, kSecond / 70) << c.what;
    EXPECT_EQ(last.paused, c.paused) << c.what;
  }
}

// The player's calls on checkpoints that cannot be resumed (timeline/
// fake_checkpoints.h): which one each seek asks for, and that it then lands
// as it would without them. The survey keeps one every 4 s from the first
// retrace on.
constexpr Micros kFirstRetrace = 14286;

TEST(Player, ASeekAsksToResumeTheLatestCheckpointThatServesItAndLandsWithoutIt) {
  struct Case {
    const char* what;
    PlayerOptions options;
    std::vector<std::pair<Micros, std::vector<ViewerInput>>> script;
    std::optional<Micros> resumes;  // the checkpoint asked for first, if one
    std::optional<Micros> lands_at;
  };
  const auto kept_at = [](int n) { return kFirstRetrace + n * 4 * kSecond; };
  const ViewerInput pause = TimeCommand::kPlayPause;
  const Case cases[] = {
      {"back", {}, {{10 * kSecond, {pause, SeekTo{6 * kSecond}}}}, kept_at(1), 6 * kSecond},
      {"on past checkpoints ahead",
       {},
       {{1 * kSecond, {pause, SeekTo{30 * kSecond}}}},
       kept_at(7),
       30 * kSecond},
      {"on short of the next",
       {},
       {{9 * kSecond, {pause, SeekTo{11 * kSecond}}}},
       std::nullopt,
       11 * kSecond},
      {"to the start", {}, {{10 * kSecond, {pause, TimeCommand::kRestart}}}, std::nullopt, 0},
      {"the moment to start at, after the survey",
       {.at = 10 * kSecond, .paused = true},
       {},
       kept_at(2),
       10 * kSecond},
      // The stretch ends just after the retrace landed on, and plays again
      // from 9 s once playing reaches its end.
      {"a loop's jump back",
       {},
       {{9 * kSecond, {TimeCommand::kLoopFrom, SeekTo{11005000}, TimeCommand::kLoopUntil}}},
       kept_at(2),
       std::nullopt},
  };
  for (const Case& c : cases) {
    FakeHost host;
    for (const auto& [wall, inputs] : c.script) host.AtOnce(wall, inputs);
    host.give_up_after_ = 2 * kSecond;
    const Player* playing = nullptr;
    FakeCheckpoints checkpoints([&playing] { return playing->state().position; });
    PlayerOptions options = c.options;
    options.checkpoints = &checkpoints;
    Player player(host, options);
    playing = &player;
    std::optional<Micros> landed;
    host.paused_hook_ = [&] { landed = host.state().position; };
    Play(player, MinuteOfLines);
    EXPECT_FALSE(checkpoints.bad_knowledge()) << c.what;
    if (c.resumes) {
      ASSERT_FALSE(checkpoints.resumed().empty()) << c.what;
      EXPECT_EQ(checkpoints.resumed()[0].t, *c.resumes) << c.what;
    } else {
      EXPECT_TRUE(checkpoints.resumed().empty()) << c.what;
    }
    if (c.lands_at) {
      EXPECT_EQ(landed, c.lands_at) << c.what;
    }
  }
}

// A key pressed, then a seek back before it, playing on: the branch with
// the key is left, and its checkpoints go at once; a later seek resumes one
// of the run without the key, and lands on the recorder's picture.
TEST(Player, ACheckpointOfABranchLeftNeverServesAgain) {
  FakeHost host;
  host.At(1600000, KeyStroke{kX});  // the end comes at 4.9 s
  host.At(5500000, SeekTo{500000});
  // The wait at 1 s left alone, then a seek past it: answered at 2 s.
  host.AtOnce(8 * kSecond, {SeekTo{4200000}, TimeCommand::kPlayPause});
  RgbImage seen;
  host.paused_hook_ = [&] { seen = host.shown(); };
  const Player* playing = nullptr;
  FakeCheckpoints checkpoints([&playing] { return playing->state().position; });
  Player player(host, {.checkpoints = &checkpoints});
  playing = &player;
  Play(player);

  // Kept at 4 s by the survey, whose wait was answered, then by the run
  // with the key (and again by the run the failed resume leaves).
  std::vector<std::uint64_t> at_4s;
  for (const FakeCheckpoints::Keeping& k : checkpoints.kept()) {
    if (k.t == kFirstRetrace + 4 * kSecond) at_4s.push_back(k.id);
  }
  ASSERT_GE(at_4s.size(), 2u);
  const std::uint64_t surveys = at_4s[0], with_key = at_4s[1];
  EXPECT_NE(std::find(checkpoints.dropped().begin(), checkpoints.dropped().end(), with_key),
            checkpoints.dropped().end())
      << "the branch's checkpoint goes";
  ASSERT_FALSE(checkpoints.resumed().empty());
  for (const FakeCheckpoints::Resumed& r : checkpoints.resumed()) EXPECT_NE(r.id, with_key);
  const FakeCheckpoints::Resumed& last = checkpoints.resumed().back();
  EXPECT_EQ(last.id, surveys);
  // What the resumed run would know: the keys of the survey's run up to its
  // moment, the seek's target, the pause that came with it.
  ASSERT_EQ(last.knowledge.keys.keys().size(), 1u);
  EXPECT_EQ(last.knowledge.keys.keys()[0], (TimedKey{2 * kSecond, kEnter, true}));
  EXPECT_EQ(std::get<CatchingUp>(last.knowledge.phase).target, 4200000);
  EXPECT_TRUE(last.knowledge.paused);
  const Reference untouched = RecordReference({}, {4200000});
  EXPECT_TRUE(seen == untouched.picture(4200000));
}

TEST(Player, CheckpointsThatCannotBeKeptAreTriedOnlyEverySpacing) {
  FakeHost host;
  const Player* playing = nullptr;
  FakeCheckpoints checkpoints([&playing] { return playing->state().position; });
  checkpoints.refuse_keep_ = true;
  Player player(host, {.paused = true, .checkpoints = &checkpoints});
  playing = &player;
  Play(player, MinuteOfLines);
  // The survey's minute, every 4 s.
  EXPECT_EQ(checkpoints.attempts(), 15);
  EXPECT_TRUE(player.checkpoints().kept().empty());
}

TEST(Player, CheckpointsPastTheirBudgetAreThinnedEvenly) {
  FakeHost host;
  const Player* playing = nullptr;
  FakeCheckpoints checkpoints([&playing] { return playing->state().position; });
  checkpoints.bytes_each_ = CheckpointBook::kBudget / 4;  // room for 4
  Player player(host, {.paused = true, .checkpoints = &checkpoints});
  playing = &player;
  Play(player, MinuteOfLines);
  const std::vector<KeptMoment>& kept = player.checkpoints().kept();
  EXPECT_EQ(checkpoints.live(), kept.size());
  ASSERT_GE(kept.size(), 2u);
  EXPECT_LE(kept.size(), 4u);
  EXPECT_EQ(kept.front().t, kFirstRetrace);
  for (std::size_t i = 1; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].t - kept[i - 1].t, player.checkpoints().every());
  }
}

// Lines for 10 s, then half an hour more.
void Forever() {
  for (;;) Delay(1000);
}

// Past the half hour the survey followed, the run makes its course known as
// it goes: after a seek back the bar still spans as far as a run went.
TEST(Player, ARunPastWhatWasKnownOfItsCourseMakesItKnownSoFar) {
  constexpr Micros kMinute = 60 * kSecond;
  FakeHost host;
  host.At(0, TimeCommand::kPlayPause);
  host.At(0, SeekTo{40 * kMinute});
  host.At(0, SeekTo{10 * kMinute});
  Player player(host, {.survey_budget = kNever});
  Play(player, Forever);
  EXPECT_EQ(host.state().position, 10 * kMinute);
  ASSERT_TRUE(host.state().map.open_until().has_value());
  EXPECT_GE(*host.state().map.open_until(), 40 * kMinute);
  EXPECT_FALSE(host.state().map.end().has_value());
}

void LinesThenHalfAnHour() {
  for (int i = 0; i < 40; ++i) {
    WriteLn("line " + std::to_string(i));
    Delay(250);
  }
  for (int minute = 0; minute < 31; ++minute) Delay(60000);
}

// The survey keeps a checkpoint at 8 s, which a seek to 30.5 minutes
// resumes: the run, resumed within the survey's run, prints the lines the
// survey wrote before it and goes on past the survey's cut-off.
TEST(Player, ARunResumedFromTheSurveysCheckpointPrintsItsTextOnceAndRunsPastItsCutOff) {
  constexpr Micros kTarget = 1830 * kSecond;
  std::string text, first_33;
  for (int i = 0; i < 40; ++i) {
    text += "line " + std::to_string(i) + "\n";
    if (i == 32) first_33 = text;
  }
  PlayerKnowledge knowledge;
  knowledge.phase = CatchingUp{kTarget};
  knowledge.paused = true;
  for (int i = 0; i < 40; ++i) {
    knowledge.survey_text.push_back("line " + std::to_string(i));
    knowledge.survey_text.push_back("\n");
  }
  FakeHost host;
  const Player* playing = nullptr;
  FakeCheckpoints checkpoints([&playing] { return playing->state().position; });
  checkpoints.HandAt(kFirstRetrace + 8 * kSecond, EncodeKnowledge(knowledge));
  std::optional<PlayerState> looked;
  std::string printed_by_then;
  host.paused_hook_ = [&] {
    looked = host.state();
    printed_by_then = host.console();
  };
  Player player(host, {.checkpoints = &checkpoints});
  playing = &player;
  Play(player, LinesThenHalfAnHour);
  EXPECT_EQ(checkpoints.replayed(), 1);
  ASSERT_TRUE(looked.has_value());
  EXPECT_EQ(looked->position, kTarget);
  EXPECT_FALSE(looked->ended.has_value()) << "not cut off where the survey was";
  EXPECT_EQ(printed_by_then, text) << "every line once";
}

TEST(Player, ARunResumedWithKnowledgeThatIsNotValidEndsWithAnError) {
  FakeHost host;
  const Player* playing = nullptr;
  FakeCheckpoints checkpoints([&playing] { return playing->state().position; });
  checkpoints.HandAt(kFirstRetrace + 4 * kSecond, {1, 2, 3});
  Player player(host, {.checkpoints = &checkpoints});
  playing = &player;
  ::testing::internal::CaptureStderr();
  const int exit_code = Play(player, MinuteOfLines);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(exit_code, kExitProgramError);
  EXPECT_NE(said.find("the knowledge handed to the resumed run is not valid"), std::string::npos)
      << said;
  EXPECT_EQ(host.state().position, 0) << "nothing played on";
}

}  // namespace
}  // namespace pc
