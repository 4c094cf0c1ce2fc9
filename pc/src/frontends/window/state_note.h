// The note over the picture (frontends/window/window_title.h words it): a
// small dark box, centred just above where the timeline bar shows, with the
// text in the card's glyphs as large as the bar's where it fits.
#pragma once

#include <string_view>

#include "frontends/window/letterbox.h"
#include "frontends/window/overlay.h"

namespace pc {

// No overlay for an empty text.
Overlay DrawStateNote(std::string_view text, PixelSize picture);

}  // namespace pc
