// Where the window opens: its size and its place on the desktop, from the
// scale asked for, what the window had when it last closed, and the
// displays' usable areas (the desktop less its panels). Pure functions, so
// that tests need no display.
#pragma once

#include <optional>
#include <span>

#include "frontends/window/letterbox.h"

namespace pc {

// Scale 1 is the 4:3 picture at 640 x 480; scale N is N times that.
inline constexpr PixelSize kScaleOne = {640, 480};
// Without a scale or a size remembered: 1.5 x 640 x 480.
inline constexpr PixelSize kDefaultWindowSize = {960, 720};

struct StartSize {
  PixelSize size;
  int scale = 0;  // the whole scale `size` is; 0 for another size
  friend bool operator==(const StartSize&, const StartSize&) = default;
};

// The window's size on a desktop of `desktop` (0 x 0: unknown):
//   - a scale asked for: that scale, or the largest whole scale below it
//     that fits the desktop, or, when not even scale 1 fits, the largest
//     4:3 size that does;
//   - otherwise the size `remembered`, made no larger than the desktop;
//   - otherwise kDefaultWindowSize, made smaller (4:3 kept) to fit.
StartSize StartWindowSize(int scale, std::optional<PixelSize> remembered, PixelSize desktop);

// The display a place lies on (its point inside that display's area), or
// the first display when none holds it.
std::size_t DisplayOf(std::optional<PixelPoint> place, std::span<const PixelRect> displays);

// `place` where a window of `size` there lies wholly within `usable`; none
// otherwise, and the window is centred instead.
std::optional<PixelPoint> PlaceOnDisplay(std::optional<PixelPoint> place, PixelSize size,
                                         const PixelRect& usable);

}  // namespace pc
