// The card's colour path: 16 attribute registers (6-bit values) pick one of
// 256 DAC registers, each 6-bit red, green and blue. After a mode set the DAC
// holds the 64 colours of the EGA scheme (bit 0 blue, 1 green, 2 red at two
// thirds, bits 3..5 the same at one third) and the attribute registers the
// standard 16 colours (colour 6 through 20, colours 8..15 through 56..63).
#pragma once

#include <array>
#include <cstdint>

#include "video/text_render.h"

namespace pc {

struct DacEntry {
  std::uint8_t r = 0, g = 0, b = 0;  // 0..63
};

inline constexpr std::array<std::uint8_t, 16> kDefaultAttributes = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                    56, 57, 58, 59, 60, 61, 62, 63};

class Palette {
 public:
  Palette() { Reset(kDefaultAttributes); }

  void Reset(const std::array<std::uint8_t, 16>& attributes);
  void SetAttribute(int index, std::uint8_t value);
  void SetDac(int reg, DacEntry entry);
  std::uint8_t attribute(int index) const { return attributes_[index]; }
  const DacEntry& dac(int reg) const { return dac_[reg]; }

  // The 16 colours as shown, 8 bits per channel: each 6-bit DAC level v
  // becomes v x 255 / 63, rounded.
  std::array<Rgb, 16> Shown() const;
  std::uint64_t generation() const { return generation_; }

 private:
  std::array<std::uint8_t, 16> attributes_{};
  std::array<DacEntry, 256> dac_{};
  std::uint64_t generation_ = 0;
};

}  // namespace pc
