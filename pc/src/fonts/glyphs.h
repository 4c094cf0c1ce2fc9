// Bitmap glyphs of code page 866: 256 characters, one byte per row, the most
// significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

using Glyphs8x8 = std::array<std::uint8_t, 256 * 8>;
using Glyphs8x16 = std::array<std::uint8_t, 256 * 16>;

// The card's own 8 x 16 glyphs for the text mode, built in at build time.
const Glyphs8x16& RomFont8x16();

}  // namespace pc
