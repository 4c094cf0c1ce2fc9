// What the window draws over the picture, without a display: the blending,
// the timeline bar's layout, marks and texts, the seek a click asks for,
// and the help's box.
#include <gtest/gtest.h>

#include <string>

#include "frontends/window/help_overlay.h"
#include "frontends/window/overlay.h"
#include "frontends/window/overlay_text.h"
#include "frontends/window/timeline_bar.h"
#include "frontends/window/window_title.h"

namespace pc {
namespace {

constexpr Micros kSecond = kMicrosPerSecond;

// The player's state at `position` of the run `map`, changed by `change`.
PlayerState StateOf(
    Micros position, const RunMap* map, void (*change)(PlayerState&) = [](PlayerState&) {}) {
  PlayerState state;
  state.position = position;
  // Without a map the state keeps its default one, a run of which nothing is known.
  if (map != nullptr) state.map = *map;
  // Runs last, so it can override what was set above. It is a plain function pointer: the lambdas
  // passed here can capture nothing.
  change(state);
  return state;
}

TEST(Overlay, BlendsOverThePictureOnlyWhereItIs) {
  // The overlay covers columns 2 to 4 of the picture's row 1. Fill counts from the overlay's own
  // corner, so its column 1 is the picture's column 3.
  Overlay overlay({2, 1, 3, 1});
  overlay.Fill({0, 0, 1, 1}, 0x00FF0000);  // clear: the picture shows
  overlay.Fill({1, 0, 1, 1}, 0xFF00FF00);  // opaque
  overlay.Fill({2, 0, 5, 5}, 0x80FFFFFF);  // half, clipped to the overlay
  std::uint32_t row[6] = {0x102030, 0x102030, 0x000000, 0x000000, 0x000000, 0x405060};
  BlendRow(overlay, 1, 0, 6, row);
  // Columns 0, 1 and 5 lie outside the overlay and keep their pixels. Column 4 is white at alpha
  // 0x80 over black: 255 * 128 / 255 = 128, which is 0x80 in each channel.
  const std::uint32_t expected[6] = {0x102030, 0x102030, 0x000000, 0x00FF00, 0x808080, 0x405060};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(row[i], expected[i])
        << "column " << i << ": expected " << std::hex << expected[i] << ", got " << row[i];
  }
  std::uint32_t other[6] = {1, 2, 3, 4, 5, 6};
  // Row 0 is just above the overlay. Column 3 would turn green here if the row were not checked.
  BlendRow(overlay, 0, 0, 6, other);
  EXPECT_EQ(other[3], 4u) << "a row outside the overlay is left alone";
}

// The cases fix which state wins when several hold: an end or a seek hides the pause, and a pause
// hides the wait in the title, though the note still tells of the wait. With holds_end false, the
// keys for playing again and closing are not offered.
TEST(WindowTitle, SaysHowItPlaysAndTheNoteWhatTheViewerMayDo) {
  const struct {
    PlayerState state;
    bool holds_end;
    const char* title;
    const char* note;
  } cases[] = {
      {StateOf(0, nullptr), true, "villages - playing", ""},
      {StateOf(0, nullptr, [](PlayerState& s) { s.paused = true; }), true, "villages - paused", ""},
      {StateOf(0, nullptr, [](PlayerState& s) { s.waiting = true; }), true,
       "villages - waiting for a key", "waiting for a key"},
      {StateOf(0, nullptr, [](PlayerState& s) { s.paused = s.waiting = true; }), true,
       "villages - paused", "waiting for a key"},
      {StateOf(0, nullptr, [](PlayerState& s) { s.paused = true, s.ended = 0; }), true,
       "villages - ended: Enter plays again, Esc closes", "ended: Enter plays again, Esc closes"},
      {StateOf(0, nullptr, [](PlayerState& s) { s.ended = 1; }), true,
       "villages - ended with exit code 1: Enter plays again, Esc closes",
       "ended with exit code 1: Enter plays again, Esc closes"},
      {StateOf(0, nullptr, [](PlayerState& s) { s.ended = 0; }), false, "villages - ended",
       "ended"},
      {StateOf(0, nullptr, [](PlayerState& s) { s.paused = true, s.seeking = 130 * kSecond; }),
       true, "villages - seeking to 2:10", ""},
      {StateOf(0, nullptr, [](PlayerState& s) { s.seeking = kNever; }), true,
       "villages - seeking to the end", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowTitle("villages", c.state, c.holds_end), c.title);
    EXPECT_EQ(StateNote(c.state, c.holds_end), c.note) << c.title;
  }
}

TEST(ClockText, MinutesAndWholeSeconds) {
  // Part seconds are dropped, not rounded: 59999999 is one microsecond short of a minute and still
  // reads 0:59. Minutes are not padded, and a time before the start reads as 0:00.
  const struct {
    Micros t;
    const char* text;
  } cases[] = {{0, "0:00"},
               {59999999, "0:59"},
               {60 * kSecond, "1:00"},
               {(18 * 60 + 29) * kSecond + 500000, "18:29"},
               {-kSecond, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(ClockText(c.t), c.text) << c.t;
}

// A run of 40 s that waits for a key at 10 s and sets a graphics mode at
// 20 s, on view at 30 s.
class TimelineBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    map_.Learn({10 * kSecond, RunMark::Kind::kWait});
    map_.Learn({20 * kSecond, RunMark::Kind::kGraphicsMode});
    map_.LearnEnd({40 * kSecond, 0});
    // Assigned after the marks and the end are learned, so the state holds the whole run. At 30 s
    // of 40 s the moment on view stands three quarters along the track.
    state_.map = map_;
    state_.position = 30 * kSecond;
  }

  // Whether the text colour shows anywhere in columns [from, to) of the bar.
  static bool TextIn(const Overlay& bar, int from, int to) {
    for (int y = 0; y < bar.rect().h; ++y) {
      for (int x = from; x < to; ++x) {
        // An exact match: the track, its ticks and the veil have other colours and do not count as
        // text.
        if (bar.at(x, y) == 0xFFE0E0E0) return true;
      }
    }
    return false;
  }

  RunMap map_;
  PlayerState state_;
  const PixelSize picture_{960, 720};
};

TEST_F(TimelineBarTest, ATrackPlayedToTheMomentWithTicksAtTheMarks) {
  const BarLayout layout = LayOutBar(state_, picture_);
  EXPECT_EQ(layout.bar, (PixelRect{0, 720 - 24, 960, 24})) << "a thin bar over the bottom";
  EXPECT_EQ(layout.span, 40 * kSecond);
  const Overlay bar = DrawTimelineBar(state_, picture_);
  // The pixel checks below take columns and rows from the layout, so they mean something only if
  // the drawn bar has the same rectangle.
  ASSERT_EQ(bar.rect(), layout.bar);
  // The track is measured from the bar's own corner, as bar.at is, not from the picture's.
  const PixelRect& track = layout.track;
  ASSERT_GT(track.w, 400) << "most of the width is the track";
  const int y = track.y + track.h / 2;
  // The start falls on the track's first column and the end on its last, hence track.w - 1. On a
  // track 401 wide, 10 s of 40 s is 10 * 400 / 40 = 100 columns in. Multiplying comes before
  // dividing so that the whole-number division loses less than a column.
  const auto column = [&](Micros t) {
    return track.x + static_cast<int>(t * (track.w - 1) / layout.span);
  };
  // The plain stretches are probed at 5 s and 35 s, well away from the ticks at 10 s and 20 s and
  // the moment at 30 s, whose colours would cover the track's.
  const struct {
    const char* what;
    int x, y;
    std::uint32_t argb;
  } facts[] = {
      {"played, before the wait", column(5 * kSecond), y, 0xFFB0B0B0},
      {"the wait's tick", column(10 * kSecond), y, 0xFFFFFF55},
      {"the wait's tick stands out above the track", column(10 * kSecond), track.y - 1, 0xFFFFFF55},
      {"the mode's tick", column(20 * kSecond), y, 0xFF55FFFF},
      {"the moment on view", column(30 * kSecond), y, 0xFFFFFFFF},
      {"still to come", column(35 * kSecond), y, 0xFF606060},
      {"under the track: the veil", column(35 * kSecond), track.y + track.h, 0xC0000000},
  };
  for (const auto& f : facts) {
    EXPECT_EQ(bar.at(f.x, f.y), f.argb) << f.what << " at " << f.x << "," << f.y << ": expected "
                                        << std::hex << f.argb << ", got " << bar.at(f.x, f.y);
  }
}

TEST_F(TimelineBarTest, AClickSeeksToTheMomentUnderItClampedToTheRun) {
  const BarLayout layout = LayOutBar(state_, picture_);
  const PixelRect& track = layout.track;
  // The time one column stands for, used as the tolerance below, since a click can be no finer
  // than a column. On a track 401 wide it is 40 s / 400 = 0.1 s.
  const Micros per_column = layout.span / (track.w - 1);
  const struct {
    const char* what;
    int x;
    Micros t;
  } cases[] = {
      {"the track's first column", track.x, 0},
      {"left of the track", 0, 0},
      {"the track's last column", track.x + track.w - 1, 40 * kSecond},
      {"right of the track", 959, 40 * kSecond},
      {"the middle", track.x + (track.w - 1) / 2, 20 * kSecond},
  };
  for (const auto& c : cases) {
    // Columns beyond either end of the track still give a time, that of the nearer end, and not an
    // empty result.
    const std::optional<Micros> t = TimeAtColumn(layout, c.x);
    ASSERT_TRUE(t) << c.what;
    EXPECT_NEAR(static_cast<double>(*t), static_cast<double>(c.t), static_cast<double>(per_column))
        << c.what;
  }
  // The default map gives the bar no length to measure a click against, so even a column in the
  // middle of the picture yields no time.
  EXPECT_FALSE(TimeAtColumn(LayOutBar(StateOf(0, nullptr), picture_), 500))
      << "nothing known of the run: no seek";
}

TEST_F(TimelineBarTest, TextsSayTheTimeTheLengthAndHowItPlays) {
  const BarLayout layout = LayOutBar(state_, picture_);
  const int s = layout.scale;
  // The text starts 8 units from the left edge, and both the margin and the text's width grow with
  // the bar's scale.
  const int time_end = 8 * s + TextWidth("0:30 / 0:40", s);
  // One past the track's last column: whatever is said about how it plays stands from here to the
  // right edge.
  const int state_start = layout.track.x + layout.track.w;
  Overlay bar = DrawTimelineBar(state_, picture_);
  EXPECT_TRUE(TextIn(bar, 8 * s, time_end)) << "the time and the length";
  EXPECT_FALSE(TextIn(bar, state_start, 960)) << "playing at 1: nothing on the right";
  // Each state changes one thing from plain playing, so each must bring out the text by itself.
  // Inside these lambdas s is the state, not the scale above.
  for (const PlayerState& changed : {StateOf(0, &map_, [](PlayerState& s) { s.paused = true; }),
                                     StateOf(0, &map_,
                                             [](PlayerState& s) {
                                               s.speed = {1, 4};
                                             }),
                                     StateOf(0, &map_, [](PlayerState& s) { s.ended = 0; })}) {
    EXPECT_TRUE(TextIn(DrawTimelineBar(changed, picture_), state_start, 960))
        << "paused, another speed or ended is said on the right";
  }
  // Without a known end: the time alone, and a track over as far as the
  // run was followed.
  RunMap open;
  open.LearnOpenUntil(30 * 60 * kSecond);
  const PlayerState endless = StateOf(30 * kSecond, &open);
  bar = DrawTimelineBar(endless, picture_);
  EXPECT_TRUE(TextIn(bar, 8 * s, 8 * s + TextWidth("0:30", s)));
  // The gap between the time and the track is where " / " and a length would stand. The track's
  // left edge is taken from this state's own layout, as it need not be where the other run had it.
  EXPECT_FALSE(TextIn(bar, 8 * s + TextWidth("0:30", s), LayOutBar(endless, picture_).track.x))
      << "no length for a run without a known end";
  EXPECT_EQ(LayOutBar(endless, picture_).span, 30 * 60 * kSecond);
}

TEST_F(TimelineBarTest, GrowsWithTheWindow) {
  // The height goes up in steps, not in proportion: 480 rows give 24, as 720 do in the test above,
  // while 1080 give 48 and 2160 give 96.
  for (const auto& [picture, height] :
       {std::pair{PixelSize{640, 480}, 24}, std::pair{PixelSize{1440, 1080}, 48},
        std::pair{PixelSize{2880, 2160}, 96}}) {
    const BarLayout layout = LayOutBar(state_, picture);
    EXPECT_EQ(layout.bar.h, height) << picture.w << "x" << picture.h;
    EXPECT_EQ(layout.bar.y + layout.bar.h, picture.h);
  }
}

TEST(HelpOverlay, TheWholeTableFitsInTheMiddleOfThePicture) {
  for (const PixelSize picture :
       {PixelSize{640, 480}, PixelSize{960, 720}, PixelSize{2880, 2160}}) {
    const Overlay help = DrawHelp(picture);
    const PixelRect& r = help.rect();
    const std::string where = std::to_string(picture.w) + "x" + std::to_string(picture.h);
    EXPECT_GE(r.x, 0) << where;
    EXPECT_GE(r.y, 0) << where;
    EXPECT_LE(r.x + r.w, picture.w) << where;
    EXPECT_LE(r.y + r.h, picture.h) << where;
    // Halving an odd width drops half a pixel, so the centres may differ by one: a box 601 wide at
    // column 179 of 960 has its centre at 479, not 480.
    EXPECT_LE(std::abs((r.x + r.w / 2) - picture.w / 2), 1) << where;
    // The last row (the full-screen keys) is drawn whole, near the box's
    // bottom: nothing of the table is cut off.
    int lowest_key_row = -1;
    // Rows are scanned downwards, so the last match left in lowest_key_row is the lowest one. If
    // the keys' colour is nowhere, it stays -1 and the check below fails.
    for (int y = 0; y < r.h; ++y) {
      for (int x = 0; x < r.w; ++x) {
        if (help.at(x, y) == 0xFFFFFF55) lowest_key_row = y;
      }
    }
    // In a box 400 rows high the lowest keys must end in rows 361 to 398. Higher up, the table's
    // end would be missing; in the very last row, the letters might be cut by the box's edge.
    const bool keys_in_last_row = lowest_key_row > r.h * 9 / 10 && lowest_key_row < r.h - 1;
    EXPECT_TRUE(keys_in_last_row) << where << ": the lowest keys at row " << lowest_key_row
                                  << " of " << r.h;
  }
}

}  // namespace
}  // namespace pc
