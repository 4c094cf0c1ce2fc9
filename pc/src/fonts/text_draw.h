// Graphics text: the 8 x 8 bitmap font scaled by its size, or the stroked
// font, horizontal or vertical (turned 90 degrees counter-clockwise),
// justified about the given point. Only glyph pixels are drawn.
#pragma once

#include <string_view>

#include "fonts/glyphs.h"
#include "fonts/stroke_font.h"
#include "raster/raster.h"

namespace pc {

struct TextStyle {
  int font = 0;       // 0 bitmap, 1 stroked
  int direction = 0;  // 0 horizontal, 1 vertical
  int size = 1;       // 1..10
  int horiz = 0;      // 0 left, 1 centre, 2 right
  int vert = 2;       // 0 bottom, 1 centre, 2 top
};

struct TextFonts {
  const Glyphs8x8* bitmap = nullptr;
  const StrokeFont* stroke = nullptr;  // required when style.font is 1
};

int TextWidth(std::string_view cp866, const TextStyle& style, const TextFonts& fonts);
int TextHeight(std::string_view cp866, const TextStyle& style, const TextFonts& fonts);

struct TextDrawn {
  raster::Touch touch;
  int advance = 0;  // pixels the current position moves along the direction
};

TextDrawn DrawText(raster::Surface& s, raster::Point at, std::string_view cp866,
                   const TextStyle& style, std::uint8_t color, const TextFonts& fonts);

}  // namespace pc
