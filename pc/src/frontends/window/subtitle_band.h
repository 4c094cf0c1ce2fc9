// The subtitles over the picture: a dark band across the bottom of the
// picture with the lines on view, each centred and, where it is wider than
// the picture, broken between words, in the card's glyphs as large as the
// bar's where they fit. It stands `above` pixels up from the picture's
// bottom edge (the timeline bar's height while the bar shows).
#pragma once

#include <span>
#include <string>

#include "frontends/window/letterbox.h"
#include "frontends/window/overlay.h"

namespace pc {

// `lines` in UTF-8; no overlay without lines.
Overlay DrawSubtitleBand(std::span<const std::string> lines, PixelSize picture, int above);

}  // namespace pc
