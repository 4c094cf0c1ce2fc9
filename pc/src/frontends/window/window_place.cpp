/*
 * Settles where the window opens using only arithmetic on sizes and rectangles. StartWindowSize
 * picks the size, and DisplayOf turns a remembered point into an index into the displays.
 * PlaceOnDisplay tests that point against one usable area, so it needs the size settled first.
 */
#include "frontends/window/window_place.h"

#include <algorithm>

namespace pc {
namespace {

bool Fits(PixelSize size, PixelSize desktop) {
  return size.w <= desktop.w && size.h <= desktop.h;
}

// The right and bottom edges lie outside: an area at x 0 of width 1920 holds 0 to 1919, so
// adjoining displays never both hold a point.
bool Holds(const PixelRect& area, PixelPoint point) {
  return point.x >= area.x && point.x < area.x + area.w && point.y >= area.y &&
         point.y < area.y + area.h;
}

// The largest 4:3 size within the desktop.
PixelSize FourThreeWithin(PixelSize desktop) {
  const PixelRect fit = FitFourThree(desktop.w, desktop.h);
  return {fit.w, fit.h};
}

}  // namespace

StartSize StartWindowSize(int scale, std::optional<PixelSize> remembered, PixelSize desktop) {
  const bool known = desktop.w > 0 && desktop.h > 0;
  if (scale > 0) {
    // Scale 3 on a 1366 x 768 desktop: 1920 x 1440 and 1280 x 960 do not fit, so 640 x 480 comes
    // back with scale 1.
    for (int s = scale; s >= 1; --s) {
      const PixelSize size = {kScaleOne.w * s, kScaleOne.h * s};
      if (!known || Fits(size, desktop)) return {size, s};
    }
    return {FourThreeWithin(desktop), 0};
  }
  if (remembered) {
    PixelSize size = *remembered;
    // Each side is cut by itself, so 4:3 may be lost here.
    if (known) size = {std::min(size.w, desktop.w), std::min(size.h, desktop.h)};
    return {size, 0};
  }
  if (!known || Fits(kDefaultWindowSize, desktop)) return {kDefaultWindowSize, 0};
  return {FourThreeWithin(desktop), 0};
}

std::size_t DisplayOf(std::optional<PixelPoint> place, std::span<const PixelRect> displays) {
  if (!place) return 0;
  const auto it = std::find_if(displays.begin(), displays.end(),
                               [&](const PixelRect& area) { return Holds(area, *place); });
  return it == displays.end() ? 0 : static_cast<std::size_t>(it - displays.begin());
}

std::optional<PixelPoint> PlaceOnDisplay(std::optional<PixelPoint> place, PixelSize size,
                                         const PixelRect& usable) {
  if (!place || !Holds(usable, *place)) return std::nullopt;
  if (place->x + size.w > usable.x + usable.w || place->y + size.h > usable.y + usable.h) {
    return std::nullopt;
  }
  return place;
}

}  // namespace pc
