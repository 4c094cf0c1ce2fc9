// The help: the table of the time keys (timeline/time_keys.h) and the
// window's own full-screen keys, in a box over the middle of the picture,
// in the card's glyphs, as large as the timeline bar's text where it fits.
#pragma once

#include "frontends/window/letterbox.h"
#include "frontends/window/overlay.h"

namespace pc {

Overlay DrawHelp(PixelSize picture);

}  // namespace pc
