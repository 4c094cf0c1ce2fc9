// Scan-out of the text mode: 720 x 400, 9 x 16 cells drawn with the card's
// 8 x 16 glyphs (the ninth column repeats the eighth for the line-drawing
// characters 0xC0..0xDF, and is background otherwise), characters with the
// blink bit shown every other 16 frames, and a blinking underline cursor
// (scan lines 13 and 14 of its cell, on for 8 frames, off for 8).
#pragma once

#include <array>
#include <cstdint>

#include "video/rgb_image.h"
#include "video/text_memory.h"

namespace pc {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// `colors` are the 16 attribute colours as shown; `frame` the number of the
// retrace since the mode was set (blink phases follow from it).
void RenderTextScreen(const TextMemory& memory, const TextCursor& cursor,
                      const std::array<Rgb, 16>& colors, std::int64_t frame, RgbImage& out);

// Whether anything on the screen depends on the blink phases at all.
bool TextScreenBlinks(const TextMemory& memory, const TextCursor& cursor);

}  // namespace pc
