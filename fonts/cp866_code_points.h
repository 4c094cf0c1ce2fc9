// The Unicode code point shown for each code page 866 byte on a PC screen:
// the text-mode symbols in 0x01..0x1F and 0x7F, ASCII, and the upper half.
// Byte 0x00 shows nothing and has no code point (0).
#pragma once

#include <cstdint>

namespace fonts {

char32_t Cp866CodePoint(std::uint8_t byte);

}  // namespace fonts
