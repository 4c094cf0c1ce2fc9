/*
 * Maps a byte to a code point by range: two small tables cover the symbols, ASCII maps to itself,
 * and the upper half comes from pc::kCp866Upper.
 */
#include "cp866_code_points.h"

#include <array>

#include "pc/cp866.h"

namespace fonts {
namespace {

// ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼ for 0x01..0x1F.
constexpr std::array<char32_t, 31> kControlSymbols = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char32_t kHouse = 0x2302;  // ⌂ for 0x7F

}  // namespace

char32_t Cp866CodePoint(std::uint8_t byte) {
  if (byte == 0) return 0;
  // The table starts at byte 0x01, so 0x1F reads index 30, its last.
  if (byte < 0x20) return kControlSymbols[byte - 1];
  if (byte == 0x7F) return kHouse;
  if (byte < 0x80) return byte;
  return pc::kCp866Upper[byte - 0x80];
}

}  // namespace fonts
