// The spaceship cartoon recorded headless. Under the instant profile every
// moment follows from the pauses alone: each of the drive's 180 drawings
// takes the 5 ms of its five 1 ms rumbles (0 to 900 ms), the three sweeps
// 3 x 801 ms (to 3303 ms), the rise no time at all, and each title drawing
// its 60 ms. Every second drawing goes to page 0, the page in view. The
// default profile, where drawing takes time, shows the drive and the rise.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"

namespace {

constexpr long long kDriveEndMs = 900;
constexpr long long kTonesEndMs = kDriveEndMs + 3 * 801;
constexpr int kTitlePasses = 6;

constexpr long long kDriveShots[] = {15, 315, 643};
constexpr long long kTonesShot = 2000;

// Title pass k (1..) paints page 0 at kTonesEndMs + 120k - 60 ms, and that
// drawing stays in view for 120 ms: this shot falls in its middle.
long long TitleShot(int k) {
  return kTonesEndMs + 120LL * k;
}

// The run time's generator as the programs see it: unseeded, so the same
// numbers on every run.
class Generator {
 public:
  int Next(int n) {
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint64_t>(n)) >>
                            32);
  }

 private:
  std::uint32_t seed_ = 0;
};

struct Star {
  int x, y, colour;
};

// The star field: three draws per star, x, y, colour, for 100 stars.
std::vector<Star> ExpectedStars(Generator& g) {
  std::vector<Star> stars;
  for (int i = 0; i < 100; ++i) {
    const int x = g.Next(639);
    const int y = g.Next(349 - 349 / 3);
    stars.push_back({x, y, g.Next(15)});
  }
  return stars;
}

// The title colour of the k-th drawing in view: after the stars, each title
// drawing draws one colour, and page 0 gets the second of each pass.
int TitleColourOnView(int k) {
  Generator g;
  ExpectedStars(g);
  int colour = 0;
  for (int draw = 1; draw <= 2 * k; ++draw) colour = g.Next(15);
  return colour;
}

// Under the instant profile the drive's drawing j (1..180) takes the 5 ms
// from 5(j - 1) ms; the even ones go to page 0, drawing j at
// x = 48 + 3j/2. A shot shows the frame of the latest 70 Hz retrace, when
// page 0 holds the drawing in progress (its ship complete but for wheels)
// or, during an odd drawing, the even one before it.
int DriveXOnView(long long shot_ms) {
  const long long retrace_us = std::llround(std::floor(shot_ms * 70 / 1000.0) * 1e6 / 70);
  const long long j = retrace_us / 5000 + 1;
  const long long shown = j % 2 == 0 ? j : j - 1;
  return static_cast<int>(48 + 3 * shown / 2);
}

struct Position {
  int x, y;
  bool operator==(const Position&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

// The ship's anchor, found by its flag's red stripe: 21 x 6 red pixels with
// their top-left corner at (x - 20, y - 40). No star or text makes such a
// block.
std::optional<Position> ShipOnView(const Png& png) {
  for (int y = 0; y + 5 < png.height; ++y) {
    for (int x = 0; x + 20 < png.width; ++x) {
      bool stripe = true;
      for (int dy = 0; dy < 6 && stripe; ++dy) {
        for (int dx = 0; dx <= 20 && stripe; ++dx) stripe = png.at(x + dx, y + dy) == kRed;
      }
      if (stripe) return Position{x + 20, y + 40};
    }
  }
  return std::nullopt;
}

// The direction (degrees, counter-clockwise from three o'clock) of a wheel's
// black mark: the mean direction of the black pixels between the hub and the
// rim of the wheel centred on (cx, cy).
std::optional<double> MarkDirection(const Png& png, int cx, int cy) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int dy = -7; dy <= 7; ++dy) {
    for (int dx = -8; dx <= 8; ++dx) {
      const double rim = std::pow(dx / 7.5, 2) + std::pow(dy / 6.5, 2);
      const double hub = std::pow(dx / 5.5, 2) + std::pow(dy / 4.5, 2);
      if (rim > 1 || hub <= 1 || png.at(cx + dx, cy + dy) != kBlack) continue;
      const double a = std::atan2(-dy / 6.0, dx / 7.0);
      sx += std::cos(a);
      sy += std::sin(a);
      ++n;
    }
  }
  if (n == 0) return std::nullopt;
  const double degrees = std::atan2(sy, sx) * 180 / std::numbers::pi;
  return degrees < 0 ? degrees + 360 : degrees;
}

std::vector<std::string> InstantArgs(const std::string& keys, const std::vector<long long>& ms) {
  std::vector<std::string> args = {"--profile", "instant", "--keys", keys};
  for (const auto& a : ShotArgs(ms)) args.push_back(a);
  return args;
}

// A key at 5 s, in the title loop.
const Recording& Instant() {
  static const Recording r = [] {
    std::vector<long long> shots(std::begin(kDriveShots), std::end(kDriveShots));
    shots.push_back(kTonesShot);
    for (int k = 1; k <= kTitlePasses; ++k) shots.push_back(TitleShot(k));
    return Record("spaceship", InstantArgs("5s:Space", shots));
  }();
  return r;
}

// An extended key during the drive.
const Recording& KeyDuringDrive() {
  static const Recording r = Record("spaceship", InstantArgs("300ms:Right", {kTonesShot}));
  return r;
}

std::vector<Timed<ev::Sound>> SoundsOf(const Recording& r, bool rumble) {
  std::vector<Timed<ev::Sound>> found;
  for (const auto& tone : r.trace.Of<ev::Sound>()) {
    if ((tone.hz == 50) == rumble) found.push_back(tone);
  }
  return found;
}

TEST(SpaceshipRun, EndsAfterTheTitlePassInWhichAKeyCameLeavingItUnread) {
  const struct {
    const char* what;
    const Recording& r;
    long long exit_ms;
  } cases[] = {
      // Passes end at 3303 ms + 120 ms k: the first end after the key at 5 s.
      {"key in the title loop", Instant(), kTonesEndMs + 15 * 120},
      // KeyPressed is asked only after the first title pass.
      {"key during the drive", KeyDuringDrive(), kTonesEndMs + 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.r.exit_code, 0) << c.r.out;
    EXPECT_EQ(c.r.out, "");
    EXPECT_TRUE(c.r.trace.Of<ev::Wait>().empty()) << "expected no wait for input";
    const auto exits = c.r.trace.Of<ev::Exit>();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].t_us, c.exit_ms * 1000);
    EXPECT_EQ(exits[0].keys_left, 1) << "expected the key unread: " << exits[0].line;
    const auto modes = c.r.trace.Of<ev::Mode>();
    ASSERT_FALSE(modes.empty());
    EXPECT_TRUE(modes.back().text) << "expected text mode at the end, got " << modes.back().line;
    EXPECT_EQ(modes.back().t_us, c.exit_ms * 1000) << "expected text mode at the end";
  }
}

TEST(SpaceshipRun, DetectedThenMode640x350WithTwoPagesAndThePageInViewNeverSet) {
  const auto graphics = GraphicsModes(Instant().trace);
  ASSERT_EQ(graphics.size(), 2u);
  EXPECT_EQ(graphics[0].h, 480) << "Detect starts 640 x 480";
  EXPECT_EQ(graphics[1].w, 640);
  EXPECT_EQ(graphics[1].h, 350);
  EXPECT_EQ(graphics[1].pages, 2);
  EXPECT_TRUE(Instant().trace.Of<ev::VisualPage>().empty());
}

TEST(SpaceshipSound, NineHundredOneMillisecondRumblesDuringTheDriveAndNoneAfter) {
  const auto rumbles = SoundsOf(Instant(), true);
  ASSERT_EQ(rumbles.size(), 900u) << "five wheels in each of 180 drawings";
  // Back to back, one a millisecond, the drive's whole time.
  for (std::size_t i = 0; i < rumbles.size(); ++i) {
    ASSERT_EQ(rumbles[i].t_us, static_cast<long long>(i) * 1000) << rumbles[i].line;
  }
  const auto& events = Instant().trace.events();
  for (std::size_t i = 0; i + 1 < events.size(); ++i) {
    const auto* tone = events[i].As<ev::Sound>();
    if (tone == nullptr || tone->hz != 50) continue;
    // The speaker's next change (the rumble's caption comes between, at its first).
    std::size_t next = i + 1;
    while (next < events.size() && events[next].Is<ev::Caption>()) ++next;
    ASSERT_LT(next, events.size());
    ASSERT_TRUE(events[next].Is<ev::NoSound>()) << "after " << events[i].line;
    ASSERT_EQ(events[next].t_us, events[i].t_us + 1000) << events[next].line;
  }
  const auto tones = SoundsOf(Instant(), false);
  ASSERT_FALSE(tones.empty());
  EXPECT_GT(tones.front().t_us, rumbles.back().t_us) << "no rumble after the drive";
}

TEST(SpaceshipSound, ThreeSweepsFrom700To1500HzBackToBackThenSilence) {
  const auto tones = SoundsOf(Instant(), false);
  ASSERT_EQ(tones.size(), 3u * 801);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    const int hz = 700 + static_cast<int>(i % 801);
    ASSERT_EQ(tones[i].hz, hz) << "tone " << i;
    ASSERT_EQ(tones[i].t_us, (kDriveEndMs + static_cast<long long>(i)) * 1000) << tones[i].line;
  }
  std::vector<long long> silences;
  for (const auto& silence : Instant().trace.Of<ev::NoSound>()) {
    if (silence.t_us > tones.front().t_us) silences.push_back(silence.t_us);
  }
  EXPECT_EQ(silences, std::vector<long long>{kTonesEndMs * 1000})
      << "expected one NoSound, after the third sweep";
}

TEST(SpaceshipPicture, StarsAreTheUnseededGeneratorsFirstDraws) {
  Generator g;
  std::map<std::pair<int, int>, int> colour_at;  // a later star covers an earlier one
  for (const Star& s : ExpectedStars(g)) colour_at[{s.x, s.y}] = s.colour;

  const Png png = ReadShot(Instant(), kTonesShot);
  int checked = 0;
  for (const auto& [at, colour] : colour_at) {
    const auto [x, y] = at;
    // Stars under the quarter disc (radii 174 x 126 about the top right
    // corner) or the horizon (from row 228) are hidden.
    const bool under_disc = std::pow((639 - x) / 180.0, 2) + std::pow(y / 132.0, 2) <= 1;
    if (under_disc || y >= 226) continue;
    ++checked;
    EXPECT_EQ(png.at(x, y), kColours[colour])
        << "star at (" << x << ", " << y << "): expected " << Show(kColours[colour]) << ", got "
        << Show(png.at(x, y));
  }
  EXPECT_GE(checked, 60) << "too few stars in the open sky to check";
}

TEST(SpaceshipPicture, TwoRunsShowTheSameStarField) {
  EXPECT_EQ(Differences(ReadShot(Instant(), kTonesShot), ReadShot(KeyDuringDrive(), kTonesShot), 0,
                        0, 639, 227),
            0);
}

TEST(SpaceshipPicture, NightSceneHasItsColours) {
  ExpectPixels(ReadShot(Instant(), kTonesShot),
               {
                   {639, 0, kBlue, "quarter disc's corner"},
                   {620, 20, kBlue, "quarter disc"},
                   {465, 0, kBlue, "quarter disc's left end"},
                   {460, 0, kBlack, "sky left of the disc"},
                   {639, 126, kBlue, "quarter disc's lowest point"},
                   {639, 130, kBlack, "sky below the disc"},
                   {319, 226, kBlack, "sky over the horizon"},
                   {319, 229, kLightGray, "horizon ellipse's top"},
                   {5, 230, kBlack, "sky at the horizon's flat end"},
                   {5, 233, kLightGray, "ground's first row"},
                   {600, 340, kLightGray, "ground"},
                   {533, 286, kBlack, "large crater rim's top"},
                   {453, 301, kBlack, "large crater rim's left end"},
                   {533, 301, kLightGray, "ground inside the large rim"},
                   {159, 254, kBlack, "hollow's outline"},
                   {159, 262, kDarkGray, "crater hollow"},
                   {159, 272, kLightGray, "ground between hollow and rim"},
                   {159, 278, kBlack, "hollow crater's rim"},
                   {99, 268, kBlack, "hollow crater rim's left end"},
                   {79, 307, kBlack, "small crater rim's top"},
                   {49, 312, kBlack, "small crater rim's left end"},
                   {79, 312, kLightGray, "ground inside the small rim"},
               },
               "during the launch tones");
}

TEST(SpaceshipPicture, ShipStandsAtTheDrivesLastPositionDuringTheTones) {
  const Png png = ReadShot(Instant(), kTonesShot);
  EXPECT_EQ(ShipOnView(png), (Position{318, 280}));
  // Anchor (318, 280).
  ExpectPixels(png,
               {
                   {318, 255, kWhite, "dome's outline"},
                   {318, 265, kLightBlue, "dome"},
                   {283, 245, kLightBlue, "left arm's core"},
                   {282, 245, kWhite, "left arm, thick"},
                   {284, 245, kWhite, "left arm, thick"},
                   {263, 235, kLightBlue, "left tip's end"},
                   {262, 235, kLightGray, "ground beyond the left tip"},
                   {268, 234, kWhite, "left tip, thick"},
                   {268, 236, kWhite, "left tip, thick"},
                   {318, 250, kLightBlue, "mast's core below the flag"},
                   {317, 250, kWhite, "mast, thick"},
                   {319, 232, kWhite, "mast beside the flag"},
                   {305, 230, kWhite, "flag's white stripe, top row"},
                   {305, 235, kBlue, "blue stripe over white's last row"},
                   {305, 240, kRed, "red stripe over blue's last row"},
                   {305, 245, kRed, "red stripe's last row"},
                   {305, 246, kLightGray, "ground below the flag"},
                   {368, 231, kLightBlue, "dish"},
                   {373, 231, kWhite, "dish's straight edge"},
                   {378, 235, kLightBlue, "stub's end"},
                   {376, 234, kWhite, "stub, thick"},
                   {288, 280, kWhite, "upper deck's top"},
                   {288, 282, kBlue, "upper deck"},
                   {283, 282, kWhite, "upper deck's left side"},
                   {282, 282, kLightGray, "ground left of the upper deck"},
                   {288, 284, kWhite, "lower deck's top"},
                   {288, 285, kBlue, "lower deck's one blue row"},
                   {273, 285, kWhite, "lower deck's left side"},
                   {272, 285, kLightGray, "ground left of the lower deck"},
                   {288, 286, kWhite, "lower deck's bottom"},
                   {288, 288, kBlue, "chassis"},
                   {288, 290, kBlue, "chassis' last row"},
                   {358, 295, kLightBlue, "first wheel's hub"},
                   {278, 295, kLightBlue, "fifth wheel's hub"},
                   {326, 295, kWhite, "middle wheel's rim"},
                   {318, 302, kWhite, "middle wheel's rim, bottom"},
                   {318, 304, kLightGray, "ground below the wheel"},
               },
               "during the launch tones");
}

TEST(SpaceshipPicture, DriveShowsEverySecondDrawingMovingRight) {
  for (long long ms : kDriveShots) {
    SCOPED_TRACE(std::to_string(ms) + " ms");
    const Png png = ReadShot(Instant(), ms);
    const int x = DriveXOnView(ms);
    EXPECT_EQ(ShipOnView(png), (Position{x, 280}));
  }
  // The first drawing in view, at x 51: its left tip runs to x -4, cut off at
  // the screen's edge.
  ASSERT_EQ(DriveXOnView(kDriveShots[0]), 51);
  ExpectPixels(ReadShot(Instant(), kDriveShots[0]),
               {{0, 235, kLightBlue, "left tip's core at the edge"},
                {0, 234, kWhite, "left tip, thick, at the edge"}},
               "first drive drawing in view");
}

TEST(SpaceshipPicture, WheelMarksTurnFifteenDegreesFromWheelToWheelThenStandStill) {
  // The n-th wheel painted (from 0) carries the mark 345..360 turned n times
  // 15 degrees clockwise, 24 turns a round.
  const auto mid_angle = [](int n) { return std::fmod(352.5 - 15.0 * (n % 24) + 360, 360); };
  const struct {
    const char* what;
    Png png;
    Position ship;
    int first_wheel;  // how many wheels were painted before this drawing's first
    int turns;        // the turns from one wheel to the next in this drawing
  } cases[] = {
      {"last drive drawing", ReadShot(Instant(), kTonesShot), {318, 280}, 5 * 179, 1},
      // After the drive every wheel shows the mark that the 900 drive wheels left.
      {"title", ReadShot(Instant(), TitleShot(2)), {319, 172}, 900, 0},
  };
  for (const auto& c : cases) {
    for (int k = 1; k <= 5; ++k) {
      const double want = mid_angle(c.first_wheel + c.turns * (k - 1));
      const auto got = MarkDirection(c.png, c.ship.x + 60 - 20 * k, c.ship.y + 15);
      ASSERT_TRUE(got.has_value()) << c.what << ", wheel " << k << ": no mark";
      const double off = std::fabs(std::remainder(*got - want, 360.0));
      EXPECT_LT(off, 7.5) << c.what << ", wheel " << k << ": mark at " << *got
                          << " degrees, expected about " << want;
    }
  }
}

TEST(SpaceshipPicture, TitleInAFreshRandomColourEachDrawingOverTheRisenShip) {
  int invisible = 0;
  for (int k = 1; k <= kTitlePasses; ++k) {
    SCOPED_TRACE("title drawing " + std::to_string(k) + " in view");
    const Png png = ReadShot(Instant(), TitleShot(k));
    EXPECT_EQ(ShipOnView(png), (Position{319, 172}));
    const int colour = TitleColourOnView(k);
    // The title at (159, 69) and the prompt at (213, 87), 8 x 8 a character;
    // the prompt lies clear of the quarter disc.
    const int title = CountColour(png, kColours[colour], 159, 69, 159 + 47 * 8 - 1, 76);
    const int prompt = CountColour(png, kColours[colour], 213, 87, 213 + 22 * 8 - 1, 94);
    if (colour == 0) {
      ++invisible;
      const int lit = 22 * 8 * 8 - CountColour(png, kBlack, 213, 87, 388, 94);
      EXPECT_LE(lit, 3) << "expected the prompt in black, unseen: only stars lit";
    } else {
      EXPECT_GT(title, 150) << "expected the title in " << Show(kColours[colour]);
      EXPECT_GT(prompt, 60) << "expected the prompt in " << Show(kColours[colour]);
    }
  }
  EXPECT_EQ(invisible, 1) << "the third drawing in view draws colour 0";
}

TEST(SpaceshipDefaultProfile, DriveAndRiseAreSeenStepByStep) {
  // A first run finds the moments, a second takes shots across them.
  const Recording plain = Record("spaceship", {"--keys", "8s:Space"});
  ASSERT_EQ(plain.exit_code, 0) << plain.out;
  const auto rumbles = SoundsOf(plain, true);
  const auto tones = SoundsOf(plain, false);
  ASSERT_FALSE(rumbles.empty());
  ASSERT_FALSE(tones.empty());
  const auto silences = plain.trace.Of<ev::NoSound>();
  const long long drive_from = rumbles.front().t_us / 1000;
  const long long drive_to = tones.front().t_us / 1000;
  const long long rise_from = silences.back().t_us / 1000;

  std::vector<long long> drive_shots, rise_shots;
  for (long long t = drive_from; t < drive_to; t += 100) drive_shots.push_back(t);
  for (long long t = rise_from; t < rise_from + 1500; t += 20) rise_shots.push_back(t);
  std::vector<long long> shots = drive_shots;
  shots.insert(shots.end(), rise_shots.begin(), rise_shots.end());
  std::vector<std::string> args = {"--keys", "8s:Space"};
  for (const auto& a : ShotArgs(shots)) args.push_back(a);
  const Recording r = Record("spaceship", args);

  // The drive: page-0 drawings only (x 51, 54, ... 318), never backwards.
  std::set<int> xs;
  int last_x = 0;
  for (long long t : drive_shots) {
    const auto ship = ShipOnView(ReadShot(r, t));
    if (!ship) continue;  // caught between the clear and the flag
    EXPECT_EQ(ship->y, 280) << t << " ms";
    EXPECT_EQ(ship->x % 3, 0) << t << " ms: x " << ship->x << " is not a page-0 drawing";
    EXPECT_GE(ship->x, last_x) << t << " ms";
    last_x = ship->x;
    xs.insert(ship->x);
  }
  EXPECT_GE(xs.size(), 20u) << "expected the drive seen at many places";

  // The rise: straight up from x 319, page-0 drawings only (y 278, 274, ...
  // 174), then the title's y 172; the ship never stands at x 319 on the ground.
  std::set<int> ys;
  for (long long t : rise_shots) {
    const auto ship = ShipOnView(ReadShot(r, t));
    if (!ship) continue;
    if (ship->y == 280) {
      EXPECT_EQ(ship->x, 318) << t << " ms: expected the drive's last drawing";
      continue;
    }
    EXPECT_EQ(ship->x, 319) << t << " ms";
    EXPECT_TRUE(ship->y == 172 || (ship->y <= 278 && ship->y >= 174 && (278 - ship->y) % 4 == 0))
        << t << " ms: y " << ship->y << " is no page-0 drawing of the rise";
    ys.insert(ship->y);
  }
  EXPECT_GE(ys.size(), 12u) << "expected the rise seen at many heights";
  EXPECT_TRUE(ys.contains(174)) << "expected the rise's last drawing, at 174";
  EXPECT_TRUE(ys.contains(172)) << "expected the title's drawing, at 172";
}

}  // namespace
