// The tower cartoon recorded headless. Under the instant profile every moment
// follows from the pauses: the figure is built from 0 s to 13 s, falls 460
// rows of 10 ms, the sweep, the pool and the ambulance's painting take no
// time, the ambulance drives in (381 steps of 20 ms) and out (61 of 50 ms,
// 321 of 30 ms), and the epilogue waits for a key and then holds 15 s. The
// moments are read from the speaker, mode and key events of a first
// recording; a second one takes its shots at them. The chirp is heard under
// the default profile, where the unpaced sweep takes the machine's time.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "audio.h"
#include "picture.h"
#include "recording.h"
#include "text_cells.h"

namespace {

constexpr const char* kQuestion = "Хочешь увидеть это еще раз? Y/N?";
constexpr const char* kClosingLine = "Хочешь не хочешь, а такое не повторяется!";

// `ms` milliseconds in microseconds.
constexpr long long Ms(long long ms) {
  return ms * 1000;
}

// The moments of a run, from its trace.
struct Moments {
  long long fall = 0;     // the first whistle tone: the first put of the falling figure
  long long sweep = 0;    // the fall's silence: the sweep starts
  long long arrival = 0;  // the sweep's silence: the pool and the ambulance are painted
  long long text = 0;     // back in text mode, the question asked
  long long key = 0;      // the key that answers it
  long long exit = 0;
};

Moments MomentsOf(const Recording& r) {
  Moments m;
  const auto sounds = r.trace.Of<ev::Sound>();
  const auto silences = r.trace.Of<ev::NoSound>();
  if (!sounds.empty()) m.fall = sounds.front().t_us;
  if (silences.size() >= 1) m.sweep = silences[0].t_us;
  if (silences.size() >= 2) m.arrival = silences[1].t_us;
  for (const auto& mode : r.trace.Of<ev::Mode>()) {
    if (mode.text && mode.t_us > 0) m.text = mode.t_us;
  }
  const auto keys = r.trace.Of<ev::Key>();
  if (!keys.empty()) m.key = keys.front().t_us;
  const auto exits = r.trace.Of<ev::Exit>();
  if (!exits.empty()) m.exit = exits.front().t_us;
  return m;
}

// The drive in puts the ambulance at x = 640 - k at arrival + 20k ms; the
// drive out, after the arrival's 381 steps, at x = 260 + k at departure +
// 50k ms (k up to 60), then at x = 320 + k at departure + 3050 + 30k ms. A
// shot 19 ms after a put of the drive in or the slow drive out shows that put:
// the frame on view then came at least 2.3 ms after it.
long long DepartureOf(const Moments& m) {
  return m.arrival + Ms(381 * 20);
}
long long DriveInShot(const Moments& m, int k) {
  return m.arrival + Ms(20 * k + 19);
}
long long DriveOutShot(const Moments& m, int k) {
  return DepartureOf(m) + Ms(50 * k + 19);
}

// Shot times, in microseconds from the first recording's moments.
struct ShotTimes {
  std::array<long long, 6> pieces;  // the figure after each piece is drawn
  std::array<long long, 3> falling;
  long long sinking;
  long long pool, still_end, jumped, driving, arrived, pool_again, stopped_first, stopped_last;
  std::array<long long, 4> closing;  // 115 ms (8 frames at 70 Hz) apart: blinks differ
  long long closing_end;
};

ShotTimes ShotTimesOf(const Moments& m) {
  ShotTimes s{};
  // The pieces are drawn at 0, 3, 5, 7, 9 and 11 s; each is shot 1 s later.
  s.pieces = {Ms(1000), Ms(4000), Ms(6000), Ms(8000), Ms(10000), Ms(12000)};
  s.falling = {m.fall + Ms(500), m.fall + Ms(2000), m.fall + Ms(3500)};
  s.sinking = m.fall + Ms(4585);  // one of the puts at rows 467..469
  s.pool = m.arrival + Ms(100);
  s.still_end = DriveInShot(m, 49);
  s.jumped = DriveInShot(m, 50);
  s.driving = DriveInShot(m, 200);
  s.arrived = DriveInShot(m, 380);
  s.pool_again = DriveOutShot(m, 10);
  // The ambulance stands at x = 590 for the last 1.53 s of graphics.
  s.stopped_first = m.text - Ms(1480);
  s.stopped_last = m.text - Ms(20);
  for (int i = 0; i < 4; ++i) s.closing[static_cast<std::size_t>(i)] = m.key + Ms(500 + 115 * i);
  s.closing_end = m.exit - Ms(100);
  return s;
}

std::vector<long long> AllShots(const ShotTimes& s) {
  std::vector<long long> all(s.pieces.begin(), s.pieces.end());
  all.insert(all.end(), s.falling.begin(), s.falling.end());
  all.insert(all.end(), s.closing.begin(), s.closing.end());
  for (long long t : {s.sinking, s.pool, s.still_end, s.jumped, s.driving, s.arrived, s.pool_again,
                      s.stopped_first, s.stopped_last, s.closing_end}) {
    all.push_back(t);
  }
  return all;
}

class TowerTest : public ::testing::Test {
 protected:
  static const Recording& Plain() {
    static const Recording r = Record("tower", {"--profile", "instant"});
    return r;
  }
  static const Moments& PlainMoments() {
    static const Moments m = MomentsOf(Plain());
    return m;
  }
  static const ShotTimes& Shots() {
    static const ShotTimes s = ShotTimesOf(PlainMoments());
    return s;
  }
  static const Recording& WithShots() {
    static const Recording r = [] {
      std::vector<long long> ms;
      for (long long t : AllShots(Shots())) ms.push_back(t / 1000);
      std::vector<std::string> args = {"--profile", "instant"};
      for (const std::string& arg : ShotArgs(ms)) args.push_back(arg);
      return Record("tower", args);
    }();
    return r;
  }
  // The picture of a shot at `us` microseconds (a whole millisecond under
  // the instant profile).
  static Png Shot(long long us) { return ReadShot(WithShots(), us / 1000); }
  // The default profile, cut off after the chirp.
  static const Recording& Period() {
    static const Recording r = Record("tower", {"--profile", "period", "--until", "19s"});
    return r;
  }
};

// The row at which the figure block was last put: its head's outline starts
// one row below, in the figure's centre column 341; -1 if no head is seen.
int FallRow(const Png& png) {
  for (int y = 0; y < png.height; ++y) {
    if (png.at(341, y) == kGreen) return y - 1;
  }
  return -1;
}

// The tower: a light-grey bar over columns 150..330, rows 32..450.
void ExpectTower(const Png& png, const std::string& where) {
  ExpectPixels(png,
               {{150, 32, kLightGray, "tower, top left"},
                {330, 450, kLightGray, "tower, bottom right"},
                {149, 200, kBlack, "left of the tower"},
                {240, 31, kBlack, "above the tower"},
                {240, 451, kBlack, "below the tower"}},
               where);
}

// Facts of the ambulance block put with its top left corner at (x, y),
// as offsets from the corner where it was painted (591, 450).
struct Offset {
  int dx, dy;
  Rgb colour;
  const char* what;
};
constexpr std::array<Offset, 13> kAmbulance = {{
    {1, 16, kBlack, "black column before the cab"},
    {2, 16, kWhite, "cab's front"},
    {2, 7, kBlack, "above the cab"},
    {2, 8, kWhite, "cab's top"},
    {30, 1, kBlack, "above the body"},
    {30, 2, kWhite, "body's top"},
    {48, 10, kWhite, "body's last column"},
    {49, 10, kBlack, "black last column"},
    {32, 10, kRed, "cross"},
    {32, 5, kRed, "cross, top of the upright"},
    {44, 24, kRed, "rear wheel"},
    {10, 24, kRed, "front wheel"},
    {27, 24, kBlack, "between the wheels"},
}};

void ExpectAmbulance(const Png& png, int x, int y, const std::string& where) {
  std::vector<PixelFact> facts;
  for (const Offset& o : kAmbulance) {
    if (x + o.dx < png.width) facts.push_back({x + o.dx, y + o.dy, o.colour, o.what});
  }
  ExpectPixels(png, facts, where);
}

// The pool at the tower's foot with the figure standing in it.
void ExpectPoolWithFigure(const Png& png, const std::string& where) {
  ExpectPixels(png,
               {{341, 473, kRed, "pool's centre"},
                {321, 473, kRed, "pool's left edge"},
                {361, 473, kRed, "pool's right edge"},
                {320, 473, kBlack, "left of the pool"},
                {362, 473, kBlack, "right of the pool"},
                {341, 452, kBlack, "above the pool"},
                {340, 453, kGreen, "head's top"},
                {340, 456, kRed, "head filled red"},
                {340, 465, kGreen, "body"},
                {334, 463, kGreen, "left hand"},
                {346, 464, kGreen, "right hand, one row lower"},
                {346, 463, kRed, "above the right hand"},
                {335, 475, kGreen, "left foot"},
                {345, 475, kGreen, "right foot"}},
               where);
  EXPECT_EQ(CountColour(png, kWhite, 320, 440, 380, 479), 0)
      << where << ": expected the fallen copy's white head covered by the pool";
}

TEST_F(TowerTest, RunsItsCourseAndEndsWithExitCodeZero) {
  const Recording& r = Plain();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, std::string(kQuestion) + kClosingLine)
      << "expected the question and the closing line, without line ends";

  const auto modes = r.trace.Of<ev::Mode>();
  ASSERT_EQ(modes.size(), 3u) << "expected text, graphics and text again";
  EXPECT_EQ(modes[1].w, 640);
  EXPECT_EQ(modes[1].h, 480);
  EXPECT_EQ(modes[1].t_us, 0);

  // The pauses alone: 13 s of building, 460 x 10 ms of fall, 381 x 20 ms of
  // arrival, 61 x 50 ms and 321 x 30 ms of departure; the key 1 s after the
  // wait, then five pauses of 3 s.
  const Moments& m = PlainMoments();
  EXPECT_EQ(m.fall, Ms(13000));
  EXPECT_EQ(m.sweep - m.fall, Ms(4600));
  EXPECT_EQ(m.arrival, m.sweep) << "expected the sweep to take no time under the instant profile";
  EXPECT_EQ(m.text - m.arrival, Ms(7620 + 3050 + 9630));
  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_EQ(waits.size(), 1u) << "expected one wait, for the answer";
  EXPECT_EQ(waits[0].t_us, m.text);
  EXPECT_EQ(m.key, m.text + Ms(1000));
  EXPECT_EQ(m.exit - m.key, Ms(15000)) << "expected the closing text held for 15 s";
}

TEST_F(TowerTest, FigureIsBuiltPieceByPieceOnTheTowerTop) {
  // One pixel of each piece, in the order the pieces are drawn.
  const std::array<PixelFact, 6> pieces = {{{330, 8, kGreen, "head's outline"},
                                            {330, 11, kWhite, "head's white fill"},
                                            {330, 20, kGreen, "body"},
                                            {325, 30, kGreen, "left leg"},
                                            {335, 30, kGreen, "right leg"},
                                            {336, 19, kGreen, "arms, right hand"}}};
  for (std::size_t shot = 0; shot < pieces.size(); ++shot) {
    const std::string where = "after piece " + std::to_string(shot + 1);
    const Png png = Shot(Shots().pieces[shot]);
    std::vector<PixelFact> facts;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      facts.push_back(i <= shot ? pieces[i]
                                : PixelFact{pieces[i].x, pieces[i].y, kBlack, "not yet"});
    }
    ExpectPixels(png, facts, where);
    ExpectTower(png, where);
  }
  ExpectPixels(Shot(Shots().pieces.back()),
               {{324, 18, kGreen, "arms, left hand"}, {336, 18, kBlack, "above the right hand"}},
               "the whole figure");
}

TEST_F(TowerTest, FigureFallsBesideTheTowerWithoutATrail) {
  const long long fall = PlainMoments().fall;
  for (long long t : Shots().falling) {
    const std::string where = "fall at " + std::to_string((t - fall) / 1000) + " ms";
    const Png png = Shot(t);
    ExpectTower(png, where);
    EXPECT_EQ(CountColour(png, kGreen, 320, 0, 340, 31), 0) << where << ": tower top left empty";

    // The put on view came within the frame before the shot: 10 ms a row.
    const int y = FallRow(png);
    const long long newest = 11 + (t - fall) / 10000;
    EXPECT_GE(y, newest - 2) << where;
    EXPECT_LE(y, newest) << where;
    ExpectPixels(png,
                 {{341, y + 2, kWhite, "head"},
                  {341, y + 6, kWhite, "head's lowest white row"},
                  {341, y + 12, kGreen, "body"},
                  {336, y + 23, kGreen, "left foot"},
                  {346, y + 23, kGreen, "right foot"},
                  {335, y + 11, kGreen, "left hand"},
                  {347, y + 12, kGreen, "right hand"}},
                 where);
    EXPECT_EQ(CountColour(png, kGreen, 331, 0, 639, y) + CountColour(png, kWhite, 331, 0, 639, y),
              0)
        << where << ": expected nothing above the figure at row " << y;
    EXPECT_EQ(CountColour(png, kGreen, 331, 0, 333, 479), 0)
        << where << ": expected a gap between the tower and the figure";
  }
}

TEST_F(TowerTest, FigureSinksIntoTheBottomEdge) {
  const Png png = Shot(Shots().sinking);
  const int y = FallRow(png);
  EXPECT_GE(y, 467) << "expected one of the puts at rows 467..469";
  EXPECT_LE(y, 469);
  ExpectPixels(
      png, {{341, y + 4, kWhite, "head"}, {341, 479, kGreen, "body, cut off at the bottom edge"}},
      "sinking figure");
}

TEST_F(TowerTest, WhistleFallsFrom989HzTo530HzOneStepEvery10Ms) {
  const auto sounds = Plain().trace.Of<ev::Sound>();
  ASSERT_GE(sounds.size(), 460u);
  const long long fall = PlainMoments().fall;
  for (int i = 0; i < 460; ++i) {
    ASSERT_EQ(sounds[i].hz, 989 - i) << "fall step " << i;
    ASSERT_EQ(sounds[i].t_us, fall + Ms(10LL * i)) << "fall step " << i;
  }
  EXPECT_EQ(PlainMoments().sweep, fall + Ms(4600)) << "expected silence after the last step";

  const Wav wav = ReadWav(Period().dir + "/audio.wav");
  const Moments m = MomentsOf(Period());
  EXPECT_NEAR(PitchHz(wav, m.fall, m.fall + Ms(60)), 986, 15) << "the whistle's start";
  EXPECT_NEAR(PitchHz(wav, m.sweep - Ms(60), m.sweep), 533, 10) << "the whistle's end";
}

TEST_F(TowerTest, SweepAsksForTwoTonesARoundAndSkipsTheLowOnes) {
  // Round n (5000 down to 0): n + 100 Hz, then 1150 - n Hz as 16 bits,
  // which the speaker ignores from 0 to 18 Hz.
  std::vector<long long> expected;
  for (int n = 5000; n >= 0; --n) {
    expected.push_back(n + 100);
    const auto second = static_cast<std::uint16_t>(1150 - n);
    if (second > 18) expected.push_back(second);
  }
  ASSERT_EQ(expected.size(), 10002u - 19u);
  std::vector<long long> got;
  for (const auto& tone : Plain().trace.Of<ev::Sound>()) {
    if (tone.t_us >= PlainMoments().sweep && tone.t_us <= PlainMoments().arrival)
      got.push_back(tone.hz);
  }
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(got[1], 61686) << "expected the first round's second tone wrapped round";
}

TEST_F(TowerTest, ChirpIsSilentThenBrieflyHighThenRises) {
  const Recording& r = Period();
  EXPECT_EQ(r.exit_code, 124) << "expected the run cut off at 19 s";
  const Moments m = MomentsOf(r);
  ASSERT_GT(m.arrival, m.sweep) << "expected the sweep to take time under the default profile";
  EXPECT_LT(m.arrival - m.sweep, Ms(1000)) << "expected a chirp well under a second";

  // When the first 1250 Hz round and the first 19 Hz tone were asked for.
  long long high = -1, rising = -1;
  for (const auto& tone : r.trace.Of<ev::Sound>()) {
    if (tone.t_us < m.sweep) continue;
    if (high < 0 && tone.hz == 1250) high = tone.t_us;
    if (rising < 0 && tone.hz == 19) rising = tone.t_us;
  }
  ASSERT_GT(high, m.sweep);
  ASSERT_GT(rising, high);

  const Wav wav = ReadWav(r.dir + "/audio.wav");
  EXPECT_EQ(Peak(wav, m.sweep + Ms(1), high), 0) << "expected silence while the tones wrap round";
  EXPECT_GT(Peak(wav, high, rising), 5000) << "expected the 1250 Hz tone";
  // A round takes about 51 us: the first 20 ms rise from 19 Hz to about
  // 410 Hz, the last 10 ms from about 950 Hz to 1150 Hz.
  const double start = PitchHz(wav, rising, rising + Ms(20));
  EXPECT_GT(start, 19) << "the rise's first 20 ms";
  EXPECT_LT(start, 411) << "the rise's first 20 ms";
  const double end = PitchHz(wav, m.arrival - Ms(10), m.arrival);
  EXPECT_GT(end, 940) << "the rise's last 10 ms";
  EXPECT_LT(end, 1160) << "the rise's last 10 ms";
  EXPECT_EQ(Peak(wav, m.arrival + Ms(1), Ms(19000)), 0) << "expected silence after the chirp";
}

TEST_F(TowerTest, PoolAndAmbulanceArePaintedAtTheFoot) {
  const Png png = Shot(Shots().pool);
  ExpectPoolWithFigure(png, "pool");
  ExpectAmbulance(png, 591, 450, "painted ambulance");
  ExpectTower(png, "pool");
  ExpectPixels(png,
               {{592, 465, kBlack, "before the cab"},
                {639, 455, kWhite, "body cut off at the right edge"},
                {600, 455, kBlack, "above the cab"}},
               "painted ambulance");
}

TEST_F(TowerTest, AmbulanceStandsStillForASecondThenMovesOneLeftAndDown) {
  const Png painted = Shot(Shots().pool);
  const Png still = Shot(Shots().still_end);
  EXPECT_EQ(Differences(painted, still, 0, 0, 639, 479), 0)
      << "expected nothing to change for the first 49 steps";

  const Png jumped = Shot(Shots().jumped);
  ExpectAmbulance(jumped, 590, 451, "first drawn step");
  ExpectPoolWithFigure(jumped, "first drawn step");
  EXPECT_EQ(jumped.at(620, 452), kBlack) << "expected the painted body's top row covered";
}

TEST_F(TowerTest, AmbulanceDrivesLeftOverThePoolAndWipesIt) {
  const Png driving = Shot(Shots().driving);
  ExpectAmbulance(driving, 440, 451, "drive in, step 200");
  EXPECT_EQ(CountColour(driving, kWhite, 490, 440, 639, 479) +
                CountColour(driving, kRed, 490, 440, 639, 479),
            0)
      << "expected no trail behind the ambulance";

  const Png arrived = Shot(Shots().arrived);
  ExpectAmbulance(arrived, 260, 451, "drive in, last step");
  for (const Rgb& c : {kRed, kGreen, kWhite}) {
    EXPECT_EQ(CountColour(arrived, c, 310, 440, 639, 479), 0)
        << "expected the pool, the figure and the trail wiped, found " << Show(c);
  }
  ExpectTower(arrived, "drive in, last step");

  const Png again = Shot(Shots().pool_again);
  ExpectPoolWithFigure(again, "pool painted again");
  ExpectAmbulance(again, 270, 451, "drive out, step 10");
}

TEST_F(TowerTest, AmbulanceLeavesWithTheFigureAndStopsAtTheRightEdge) {
  const Png first = Shot(Shots().stopped_first);
  const Png last = Shot(Shots().stopped_last);
  ExpectAmbulance(last, 590, 451, "end of the drive out");
  EXPECT_EQ(Differences(first, last, 0, 0, 639, 479), 0)
      << "expected the ambulance to stand still for the last 1.5 s";
  for (const Rgb& c : {kRed, kGreen, kWhite}) {
    EXPECT_EQ(CountColour(last, c, 0, 451, 589, 479), 0)
        << "expected the pool and the figure gone, found " << Show(c);
  }
  ExpectTower(last, "end of the drive out");
}

TEST_F(TowerTest, QuestionWaitsAtColumn25OfRow12) {
  const Png png = ReadPng(WithShots().dir + "/wait-1.png");
  ASSERT_EQ(png.width, 720);
  // 32 characters, 27 of them not spaces.
  EXPECT_EQ(CellsHolding(png, 25, 12, 32, kWhite), 27);
  EXPECT_FALSE(CellHolds(png, 24, 12, kWhite));
  EXPECT_EQ(CellsHolding(png, 1, 11, 80, kWhite) + CellsHolding(png, 1, 13, 80, kWhite), 0);
  EXPECT_EQ(CellBackground(png, 1, 1), kBlack);
  EXPECT_EQ(CellBackground(png, 80, 25), kBlack);
}

TEST_F(TowerTest, ClosingTextBlinksGreenOnRedForFifteenSeconds) {
  int seen = 0;
  for (long long t : Shots().closing) {
    const Png png = Shot(t);
    EXPECT_EQ(CellBackground(png, 1, 1), kRed);
    EXPECT_EQ(CellBackground(png, 80, 25), kRed);
    EXPECT_EQ(CellBackground(png, 30, 12), kRed);
    EXPECT_EQ(CellsHolding(png, 25, 12, 32, kWhite), 0) << "expected the question gone";
    // 41 characters, 35 of them not spaces.
    const int cells = CellsHolding(png, 20, 12, 41, kGreen);
    EXPECT_TRUE(cells == 0 || cells == 35) << "expected the line whole or hidden, got " << cells;
    EXPECT_FALSE(CellHolds(png, 19, 12, kGreen));
    seen += cells > 0 ? 1 : 0;
  }
  EXPECT_GT(seen, 0) << "expected the closing line seen in some shots";
  EXPECT_LT(seen, 4) << "expected the closing line hidden in some shots";
  EXPECT_EQ(CellBackground(Shot(Shots().closing_end), 1, 1), kRed) << "still red at the end";
}

TEST_F(TowerTest, AnyKeyAnswersTheQuestionTheSameWay) {
  const Png plain_final = ReadPng(Plain().dir + "/final.png");
  for (const char* key : {"Y", "N", "Esc", "F1"}) {
    SCOPED_TRACE(key);
    const Recording r =
        Record("tower", {"--profile", "instant", "--keys", std::string("wait:") + key});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Plain().out);
    const Moments m = MomentsOf(r);
    EXPECT_EQ(m.key, PlainMoments().key);
    EXPECT_EQ(m.exit - m.key, Ms(15000));
    EXPECT_EQ(Differences(ReadPng(r.dir + "/final.png"), plain_final, 0, 0, 719, 399), 0)
        << "expected the same red closing screen";
  }
}

}  // namespace
