/*
 * Draws text by filling one small overlay square for each set bit of a glyph, moving right by a
 * glyph's width after each character.
 */
#include "frontends/window/overlay_text.h"

#include "fonts/glyphs.h"

namespace pc {

void DrawText(Overlay& overlay, int x, int y, std::string_view text, int scale,
              std::uint32_t argb) {
  const Glyphs8x16& font = RomFont8x16();
  for (const char c : text) {
    // Through uint8_t first, since a signed char from 0x80 up would give a negative index.
    const std::uint8_t* glyph = &font[static_cast<std::size_t>(static_cast<std::uint8_t>(c)) * 16];
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        overlay.Fill({x + column * scale, y + row * scale, scale, scale}, argb);
      }
    }
    x += kGlyphWidth * scale;
  }
}

}  // namespace pc
