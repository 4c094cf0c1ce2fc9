/*
 * Lays out and draws the bar with the time, the track and the player's state, and converts between
 * times and track columns. LayOutBar settles the scale, the span and the rectangles;
 * DrawTimelineBar draws from a layout it makes itself, while DrawPointerTime and TimeAtColumn take
 * one from the caller, which must match the bar on view for pointer and picture to agree. The
 * bar's rectangle is in picture pixels, but the track's is relative to the bar.
 */
#include "frontends/window/timeline_bar.h"

#include <algorithm>
#include <cstdio>

#include "frontends/window/overlay_text.h"

namespace pc {
namespace {

constexpr std::uint32_t kVeil = 0xC0000000;
constexpr std::uint32_t kText = 0xFFE0E0E0;
constexpr std::uint32_t kTrack = 0xFF606060;
constexpr std::uint32_t kPlayed = 0xFFB0B0B0;
constexpr std::uint32_t kWaitMark = 0xFFFFFF55;
constexpr std::uint32_t kModeMark = 0xFF55FFFF;
constexpr std::uint32_t kHead = 0xFFFFFFFF;
constexpr std::uint32_t kLoopMark = 0xFFFF55FF;

// In glyph pixels, multiplied by the scale.
constexpr int kBarHeight = 24;
constexpr int kTextTop = 4;
constexpr int kMargin = 8;
constexpr int kTrackHeight = 4;
constexpr int kMarkReach = 3;  // how far a mark stands out of the track
constexpr int kHeadHeight = 14;
// The right-hand text's room, as much as "1/4x paused loop A-B" takes.
constexpr int kStateChars = 20;
constexpr int kPointerMargin = 4;

// The time the bar spans: the run's length, or as far as it is known to go,
// and always as far as the moment on view, so that the head stands where
// the time is.
Micros Span(const PlayerState& state) {
  return std::max(KnownSpan(state.map), state.position);
}

std::string TimeText(const PlayerState& state) {
  // Milliseconds show only while paused before the end; TimeChars keeps room for them at other
  // times too.
  std::string text = ClockText(state.position, state.paused && !state.ended);
  if (state.map.end()) text += " / " + ClockText(state.map.end()->t);
  return text;
}

// The room the time text takes at its longest: paused, to the millisecond.
int TimeChars(const PlayerState& state, Micros span) {
  const Micros longest = std::max(span, state.position);
  const int clock = static_cast<int>(ClockText(longest).size());
  const int millis = static_cast<int>(ClockText(longest, true).size());
  // The 3 is for " / ". A run of 130 s takes 8 + 3 + 4 = 15 characters, as in "2:10.500 / 2:10".
  // Counting the paused form even while playing keeps the track from shifting at each pause.
  return state.map.end() ? millis + 3 + clock : millis;
}

std::string StateText(const PlayerState& state) {
  std::string text;
  const auto add = [&text](const std::string& word) { text += (text.empty() ? "" : " ") + word; };
  if (state.speed != kNormalSpeed) add(SpeedText(state.speed) + "x");
  if (state.ended) {
    add("ended");
  } else if (state.paused) {
    add("paused");
  }
  // A marked stretch is named ahead of a whole-run loop when both are set.
  if (state.loop.Stretch()) {
    add("loop A-B");
  } else if (state.loop.whole) {
    add("loop");
  }
  return text;
}

// The column of `t` in the bar, the counterpart of TimeAtColumn. Scaling by w - 1 puts the span's
// end on the track's last column: with x 200, w 401 and a span of 10 s, 5 s gives 200 + 400 / 2 =
// 400. Times outside the span land on its ends, and an empty span or a track of one column gives
// the track's start, which also avoids dividing by zero.
int ColumnOf(const BarLayout& layout, Micros t) {
  if (layout.span <= 0 || layout.track.w <= 1) return layout.track.x;
  const Micros clamped = std::clamp<Micros>(t, 0, layout.span);
  return layout.track.x + static_cast<int>(clamped * (layout.track.w - 1) / layout.span);
}

}  // namespace

int OverlayScale(PixelSize picture) {
  // Rounds the height to the nearest multiple of 600, but not below 1: 480 gives 1, 900 and 1080
  // give 2.
  return std::max(1, (picture.h + 300) / 600);
}

std::string ClockText(Micros t, bool millis) {
  // A negative time shows as 0:00. Fractions are cut, not rounded, and minutes run on past an
  // hour: 3725 s is "62:05".
  const Micros ms = std::max<Micros>(t, 0) / kMicrosPerMilli;
  const Micros seconds = ms / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  if (!millis) return text;
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03lld", static_cast<long long>(ms % 1000));
  return std::string(text) + fraction;
}

BarLayout LayOutBar(const PlayerState& state, PixelSize picture) {
  BarLayout layout;
  const int s = OverlayScale(picture);
  layout.scale = s;
  layout.span = Span(state);
  const int height = std::min(kBarHeight * s, picture.h);
  layout.bar = {0, picture.h - height, picture.w, height};
  const int left = kMargin * s + TimeChars(state, layout.span) * kGlyphWidth * s + kMargin * s;
  const int right = picture.w - kMargin * s - kStateChars * kGlyphWidth * s - kMargin * s;
  // The track gets what the two texts leave; in a narrow picture that is nothing, and its width is
  // 0 rather than negative.
  layout.track = {left, (height - kTrackHeight * s) / 2, std::max(0, right - left),
                  kTrackHeight * s};
  return layout;
}

Overlay DrawTimelineBar(const PlayerState& state, PixelSize picture) {
  const BarLayout layout = LayOutBar(state, picture);
  const int s = layout.scale;
  Overlay bar(layout.bar);
  bar.Fill({0, 0, layout.bar.w, layout.bar.h}, kVeil);
  DrawText(bar, kMargin * s, kTextTop * s, TimeText(state), s, kText);
  const std::string right = StateText(state);
  DrawText(bar, layout.bar.w - kMargin * s - TextWidth(right, s), kTextTop * s, right, s, kText);
  // With no room for a track the texts stand alone.
  if (layout.track.w <= 0) return bar;

  const PixelRect& track = layout.track;
  bar.Fill(track, kTrack);
  const int head = ColumnOf(layout, state.position);
  // The + 1 includes the head's own column, so the played part is at least one pixel wide.
  bar.Fill({track.x, track.y, head - track.x + 1, track.h}, kPlayed);
  for (const RunMark& mark : state.map.marks()) {
    // ColumnOf would clamp a later mark onto the track's end, where it would show a false moment.
    if (mark.t > layout.span) continue;
    bar.Fill({ColumnOf(layout, mark.t), track.y - kMarkReach * s, s, track.h + 2 * kMarkReach * s},
             mark.kind == RunMark::Kind::kWait ? kWaitMark : kModeMark);
  }
  // The stretch that loops, under the track, its ends standing up from it.
  const Loop& loop = state.loop;
  // With only the start set, both ends share a column and a single post shows; `until` is read
  // only once there is a stretch.
  if (loop.from) {
    const int from = ColumnOf(layout, *loop.from);
    const int until = loop.Stretch() ? ColumnOf(layout, *loop.until) : from;
    const int below = track.y + track.h + s;
    bar.Fill({from, below, until - from + s, s}, kLoopMark);
    bar.Fill({from, track.y, s, below - track.y + s}, kLoopMark);
    bar.Fill({until, track.y, s, below - track.y + s}, kLoopMark);
  }
  // Drawn last so that no mark covers it; it reaches s pixels to each side of its column's left
  // edge.
  bar.Fill({head - s, (layout.bar.h - kHeadHeight * s) / 2, 2 * s, kHeadHeight * s}, kHead);
  return bar;
}

Overlay DrawPointerTime(const BarLayout& layout, int x, Micros t) {
  const int s = layout.scale;
  const std::string text = ClockText(t);
  const int w = TextWidth(text, s) + 2 * kPointerMargin * s;
  const int h = (kGlyphHeight + 2 * kPointerMargin) * s;
  // The box is centred on the pointer but kept inside the bar; one wider than the bar starts at
  // its left edge.
  const int left = std::clamp(x - w / 2, 0, std::max(0, layout.bar.w - w));
  Overlay box({layout.bar.x + left, std::max(0, layout.bar.y - h), w, h});
  box.Fill({0, 0, w, h}, kVeil);
  DrawText(box, kPointerMargin * s, kPointerMargin * s, text, s, kText);
  return box;
}

// Takes `x` from the bar's left edge. A pointer beside the track gives the start or the end of the
// span; nothing comes back where the track is too narrow or the span empty. With a track of 401
// columns over 10 s, column 200 gives 200 * 10 / 400 = 5 s.
std::optional<Micros> TimeAtColumn(const BarLayout& layout, int x) {
  if (layout.span <= 0 || layout.track.w <= 1) return std::nullopt;
  const int column = std::clamp(x - layout.track.x, 0, layout.track.w - 1);
  return static_cast<Micros>(column) * layout.span / (layout.track.w - 1);
}

}  // namespace pc
