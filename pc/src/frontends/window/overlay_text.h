// Text in the window's overlays, in the card's own 8 x 16 text-mode glyphs,
// each glyph pixel drawn as a square of `scale` x `scale`: no font library,
// and the look of the machine the cartoons run on. Characters are code page
// 866 bytes; ASCII is itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frontends/window/overlay.h"

namespace pc {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

inline int TextWidth(std::string_view text, int scale) {
  return static_cast<int>(text.size()) * kGlyphWidth * scale;
}

// UTF-8 text as the glyphs show it, in code page 866: typographic quotes,
// dashes and the ellipsis as their plain forms, a character the code page
// lacks (or a broken sequence) as '?'.
std::string GlyphText(std::string_view utf8);

// Draws `text` with its top left corner at x, y of the overlay, clipped to
// it; only the glyphs' own pixels, in `argb`.
void DrawText(Overlay& overlay, int x, int y, std::string_view text, int scale, std::uint32_t argb);

}  // namespace pc
