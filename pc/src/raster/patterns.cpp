// The built-in fill patterns and line styles. Each fill row is 8 pixels, the
// most significant bit leftmost; rows run downwards, so a "/" line moves one
// column left on every row.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "raster/raster.h"

namespace pc::raster {

namespace {

using Bits = std::array<std::uint8_t, 8>;

constexpr std::array<Bits, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill: two rows on, two off
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill: one-pixel ///
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // SlashFill: three-pixel ///
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // BkSlashFill: three-pixel back slashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // LtBkSlashFill: one-pixel back slashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill: a square grid
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill: diagonal crosses
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill: offset dashes
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill: one dot in 16
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00},  // CloseDotFill: one dot in 4
}};

constexpr std::array<std::uint16_t, 4> kLinePatterns = {
    0xFFFF,  // SolidLn
    0xCCCC,  // DottedLn: two on, two off
    0xFF18,  // CenterLn: a long dash of 8, a short one of 2
    0xF8F8,  // DashedLn: five on, three off
};

}  // namespace

const std::array<std::uint8_t, 8>& FillPatternBits(int pattern) {
  if (pattern < 0 || pattern >= static_cast<int>(kFillPatterns.size())) {
    throw std::out_of_range("fill pattern " + std::to_string(pattern) + " is not 0..11");
  }
  return kFillPatterns[static_cast<std::size_t>(pattern)];
}

std::uint16_t LineStylePattern(int style) {
  if (style < 0 || style >= static_cast<int>(kLinePatterns.size())) {
    throw std::out_of_range("line style " + std::to_string(style) + " is not 0..3");
  }
  return kLinePatterns[static_cast<std::size_t>(style)];
}

}  // namespace pc::raster
