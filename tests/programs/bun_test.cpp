// The bun cartoon, recorded once headless under the instant profile, where
// drawing costs nothing: graphics start at 0 s, pass k shows its face from
// k x 200 ms to (k + 1) x 200 ms, and after the 97th pass the last face waits
// for Enter from 19.4 s on. The key script presses Space during that wait,
// which must not end it, and Enter a second later.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"
#include "text_cells.h"

namespace {

constexpr long long kPassMs = 200;
constexpr long long kWaitStartUs = 19400000;
constexpr long long kSpaceMs = 20000;
constexpr long long kEnterMs = 21000;
constexpr long long kBetweenKeysMs = 20500;

// A pass's path position, where its face is centred, and what it shows.
struct Pass {
  int index;
  int pathX, pathY;
  const char* what;
  int CentreX() const { return 660 - pathX; }
  int CentreY() const { return pathY + 66; }
};

const std::vector<Pass>& CutOffPasses() {
  static const std::vector<Pass> passes = {
      {0, 1, 1, "first face: only its leftmost column shows"},
      {1, 8, 5, "second face"},
      {2, 15, 9, "third face"},
      {3, 22, 13, "fourth face"},
      {4, 29, 17, "fifth face"},
      {5, 36, 21, "sixth face, the last one cut off"},
      {6, 43, 25, "seventh face, the first whole one"},
  };
  return passes;
}

// Around the bridge, the passes before and after each step that applies two
// rules; over the bridge pathY falls, so the face rises.
const std::vector<Pass>& BridgePasses() {
  static const std::vector<Pass> passes = {
      {40, 281, 161, "last pass of rule 1 alone"}, {41, 293, 164, "after rules 1 and 2"},
      {42, 298, 163, "rising onto the bridge"},    {43, 303, 162, "rising onto the bridge"},
      {44, 308, 161, "top of the climb"},          {45, 317, 162, "after rules 2 and 3"},
      {50, 337, 172, "last pass of rule 3 alone"}, {51, 344, 177, "after rules 3 and 4"},
      {57, 362, 195, "last pass of rule 4 alone"}, {58, 371, 202, "after rules 4 and 5"},
      {96, 599, 354, "the 97th and last pass"},
  };
  return passes;
}

long long ShotMs(const Pass& p) {
  return p.index * kPassMs + kPassMs / 2;
}

const Recording& Bun() {
  static const Recording recording = [] {
    std::vector<long long> shots = {kBetweenKeysMs};
    for (const auto* passes : {&CutOffPasses(), &BridgePasses()}) {
      for (const Pass& p : *passes) shots.push_back(ShotMs(p));
    }
    std::vector<std::string> args = {
        "--profile", "instant", "--keys",
        std::to_string(kSpaceMs) + "ms:Space," + std::to_string(kEnterMs) + "ms:Enter"};
    const auto shot_args = ShotArgs(shots);
    args.insert(args.end(), shot_args.begin(), shot_args.end());
    return Record("bun", args);
  }();
  return recording;
}

bool OnScreen(int x, int y) {
  return x >= 0 && x <= 639 && y >= 0 && y <= 479;
}

// The face centred at (cx, cy), as far as it lies on the screen: a yellow disc
// of radius 20 and nothing yellow beyond it, red pupils 9 columns either side
// of the centre and 2 rows above it in white eyes, the smile's lowest point
// 15 rows below the centre; and no yellow anywhere else on the screen.
void ExpectFace(const Png& png, int cx, int cy, const std::string& where) {
  std::vector<PixelFact> facts;
  const auto add = [&](int x, int y, const Rgb& colour, const char* what) {
    if (OnScreen(x, y)) facts.push_back({x, y, colour, what});
  };
  add(cx, cy, kYellow, "face's centre");
  add(cx - 20, cy, kYellow, "face's leftmost column");
  add(cx + 20, cy, kYellow, "face's rightmost column");
  add(cx, cy - 20, kYellow, "face's top row");
  add(cx, cy + 20, kYellow, "face's bottom row");
  add(cx - 9, cy - 2, kRed, "left pupil");
  add(cx + 9, cy - 2, kRed, "right pupil");
  add(cx - 9, cy - 7, kWhite, "left eye above the pupil");
  add(cx + 9, cy - 7, kWhite, "right eye above the pupil");
  add(cx, cy + 15, kDarkGray, "smile's lowest point");
  ExpectPixels(png, facts, where);
  for (const auto& [x, y] : {std::pair{cx - 21, cy}, {cx + 21, cy}, {cx, cy - 21}, {cx, cy + 21}}) {
    if (!OnScreen(x, y)) continue;
    EXPECT_NE(png.at(x, y), kYellow)
        << where << ": expected (" << x << ", " << y << ") beyond the face, got yellow";
  }
  const int all = CountColour(png, kYellow, 0, 0, 639, 479);
  int inside = 0;
  for (int y = cy - 20; y <= cy + 20; ++y) {
    for (int x = cx - 20; x <= cx + 20; ++x) inside += OnScreen(x, y) && png.at(x, y) == kYellow;
  }
  EXPECT_EQ(all, inside) << where << ": expected yellow only within the face, the faces before "
                         << "it covered in the road's colour";
}

std::string Where(const Pass& p) {
  return "pass " + std::to_string(p.index) + " (" + p.what + "), centre (" +
         std::to_string(p.CentreX()) + ", " + std::to_string(p.CentreY()) + ")";
}

TEST(BunRun, NinetySevenPassesOfTwoHundredMillisecondsThenWaitsForEnter) {
  const Recording& r = Bun();
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const auto graphics = GraphicsModes(r.trace);
  ASSERT_EQ(graphics.size(), 1u) << "expected one graphics mode start";
  EXPECT_EQ(graphics[0].w, 640);
  EXPECT_EQ(graphics[0].h, 480);
  EXPECT_EQ(graphics[0].t_us, 0) << "expected graphics from the start";
  const auto waits = r.trace.Of<ev::Wait>();
  ASSERT_FALSE(waits.empty()) << "expected a wait for Enter";
  EXPECT_EQ(waits[0].t_us, kWaitStartUs) << "expected 97 pauses of 200 ms before the wait";
  EXPECT_TRUE(r.trace.Of<ev::Sound>().empty()) << "expected silence";
}

TEST(BunRun, FirstSixFacesAreCutOffByTheRightEdge) {
  for (const Pass& p : CutOffPasses()) {
    const Png png = ReadShot(Bun(), ShotMs(p));
    ExpectFace(png, p.CentreX(), p.CentreY(), Where(p));
    const int edge = CountColour(png, kYellow, 639, 0, 639, 479);
    if (p.index < 6) {
      EXPECT_GT(edge, 0) << Where(p) << ": expected the face to reach the last column";
    } else {
      EXPECT_EQ(edge, 0) << Where(p) << ": expected the face whole, clear of the last column";
    }
  }
  const Png first = ReadShot(Bun(), ShotMs(CutOffPasses()[0]));
  EXPECT_EQ(CountColour(first, kYellow, 0, 0, 638, 479), 0)
      << "expected nothing of the first face left of column 639";
}

TEST(BunRun, FourPassesApplyTwoRulesAndTheFaceRisesOnTheBridge) {
  for (const Pass& p : BridgePasses()) {
    ExpectFace(ReadShot(Bun(), ShotMs(p)), p.CentreX(), p.CentreY(), Where(p));
  }
}

TEST(BunRun, LastFaceStaysAtTheLowerLeftUntilEnter) {
  const Png waiting = ReadPng(Bun().dir + "/wait-1.png");
  ASSERT_EQ(waiting.width, 640);
  ASSERT_EQ(waiting.height, 480);
  ExpectFace(waiting, 55, 424, "when the wait begins");
  ExpectFace(ReadShot(Bun(), kBetweenKeysMs), 55, 424, "after Space, before Enter");

  const auto keys = Bun().trace.Of<ev::Key>();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1].ascii, 13);
  const auto modes = Bun().trace.Of<ev::Mode>();
  ASSERT_FALSE(modes.empty());
  EXPECT_TRUE(modes.back().text) << "expected text mode last, got " << modes.back().line;
  EXPECT_EQ(modes.back().t_us, keys[1].t_us) << "expected text mode on Enter";
}

TEST(BunRun, CreditIsOneLineAtTheTopLeftOfTheClearedTextScreen) {
  const Recording& r = Bun();
  // The credit is the console text written after the last mode change.
  std::string credit;
  for (const TraceEvent& e : r.trace.events()) {
    if (e.Is<ev::Mode>()) credit.clear();
    if (const auto* text = e.As<ev::Console>()) credit += text->text;
  }
  ASSERT_FALSE(credit.empty()) << "expected a credit after the return to text mode";
  EXPECT_EQ(credit.find('\n'), std::string::npos) << "expected no line end: " << credit;
  EXPECT_EQ(r.out.substr(r.out.size() - credit.size()), credit)
      << "expected the credit last on standard output";

  int letters = 0, cells = 0;
  for (std::size_t i = 0; i < credit.size(); ++i) {
    const auto byte = static_cast<unsigned char>(credit[i]);
    if ((byte & 0xC0) == 0x80) continue;  // a UTF-8 continuation byte
    ++cells;
    letters += byte != ' ';
  }
  ASSERT_LE(cells, 80) << "expected the credit to fit one row";

  const Png png = ReadPng(r.dir + "/final.png");
  ASSERT_EQ(png.width, 720);
  ASSERT_EQ(png.height, 400);
  EXPECT_EQ(CellsHolding(png, 1, 1, cells, kLightGray), letters)
      << "expected every letter of the credit in row 1 from column 1";
  EXPECT_TRUE(CellHolds(png, 1, 1, kLightGray)) << "expected the credit to start in column 1";
  for (int row = 2; row <= 25; ++row) {
    EXPECT_EQ(CellsHolding(png, 1, row, 80, kLightGray), 0) << "expected row " << row << " blank";
  }
}

TEST(BunScene, FieldRoadRiverBridgeAndTree) {
  // During the first pass, before any face has rolled over the bridge.
  const Png png = ReadShot(Bun(), ShotMs(CutOffPasses()[0]));
  ExpectPixels(png,
               {
                   {5, 5, kGreen, "field above the river"},
                   {100, 300, kGreen, "field between river and road"},
                   {600, 450, kGreen, "field below road and river"},
                   {5, 459, kDarkGray, "road at the lower left"},
                   {100, 400, kDarkGray, "road"},
                   {600, 84, kDarkGray, "road at the upper right"},
                   {5, 139, kBlue, "river at the left"},
                   {200, 214, kBlue, "river left of the bridge"},
                   {420, 295, kBlue, "river right of the bridge"},
                   {630, 373, kBlue, "river at the right"},
                   {305, 269, kDarkGray, "road over the river, lower bank"},
                   {321, 259, kDarkGray, "road over the river, midstream"},
                   {335, 250, kDarkGray, "road over the river, upper bank"},
                   {280, 250, kDarkGray, "bridge's first fill seed"},
                   {340, 240, kDarkGray, "bridge's second fill seed, on the road already"},
                   {370, 250, kDarkGray, "bridge's third fill seed, on the road already"},
                   {300, 224, kDarkGray, "bridge's fourth fill seed"},
                   {255, 150, kBrown, "trunk"},
                   {255, 10, kLightGreen, "crown's top"},
                   {225, 70, kLightGreen, "crown's left edge"},
                   {255, 40, kRed, "apple"},
                   {245, 75, kRed, "apple"},
                   {270, 90, kRed, "apple"},
               },
               "the scene");
  ExpectPattern(png, 240, 95, 250, 110, kLightGreen, kGreen, "crown's dots on the field colour");
}

}  // namespace
