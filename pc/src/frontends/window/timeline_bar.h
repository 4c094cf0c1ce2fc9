// The timeline bar: a thin strip over the bottom of the picture that shows
// where the cartoon is and what is known of its course, and takes clicks to
// seek. On the left the time and the length as m:ss (the time alone for a
// run without a known end; the time to the millisecond, m:ss.mmm, while
// paused); in the middle the track, played up to the moment on view, with a
// tick where the program waits for a key and where it changes its screen
// mode, and the stretch that loops under it; on the right the speed when it
// is not 1, "paused" or "ended", and "loop" or "loop A-B". Over the bar,
// the moment under the pointer shows above it.
//
// Pure functions of the player's state and the picture's size, so that the
// window draws and hit-tests the same layout and tests need no display.
#pragma once

#include <optional>
#include <string>

#include "clock/micros.h"
#include "frontends/window/letterbox.h"
#include "frontends/window/overlay.h"
#include "timeline/player_host.h"

namespace pc {

// The scale of the overlays' glyphs in a picture of this size: 1 up to
// about 900 rows, then growing with the picture.
int OverlayScale(PixelSize picture);

// A moment as m:ss, the seconds rounded down; m:ss.mmm with `millis`.
std::string ClockText(Micros t, bool millis = false);

struct BarLayout {
  int scale = 1;
  Micros span = 0;  // the run the track spans; 0 when nothing is known of it
  PixelRect bar;    // in the picture
  PixelRect track;  // in the bar
};

// Where the bar and its track go in a picture of this size. The track
// spans the run to its end, or as far as it was followed when it does not
// end by itself.
BarLayout LayOutBar(const PlayerState& state, PixelSize picture);

Overlay DrawTimelineBar(const PlayerState& state, PixelSize picture);

// The moment under column x of the picture, along the track (clamped to
// its ends); none when there is no track to seek on.
std::optional<Micros> TimeAtColumn(const BarLayout& layout, int x);

// The moment `t` under the pointer at column x, in a small box just above
// the bar.
Overlay DrawPointerTime(const BarLayout& layout, int x, Micros t);

}  // namespace pc
