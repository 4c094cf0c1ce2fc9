/*
 * Resolves the 16 screen colours in two lookups, attribute register then DAC register, widening to
 * 8 bits only in Shown. Each writer masks its input and bumps the generation, even if the value is
 * unchanged.
 */
#include "video/palette.h"

namespace pc {

namespace {

// The DAC's 6-bit level as an 8-bit channel: value x 255 / 63, rounded to
// the nearest, so 0..63 spread evenly over 0..255.
std::uint8_t Widen(std::uint8_t six_bit) {
  return static_cast<std::uint8_t>((six_bit * 255 + 31) / 63);
}

}  // namespace

void Palette::Reset(const std::array<std::uint8_t, 16>& attributes) {
  attributes_ = attributes;
  for (auto& a : attributes_) a &= 63;
  dac_.fill(DacEntry{});
  for (int i = 0; i < 64; ++i) {
    const auto level = [i](int strong, int weak) {
      return static_cast<std::uint8_t>(((i >> strong) & 1) * 42 + ((i >> weak) & 1) * 21);
    };
    // For i = 20, bits 2 and 4 are set: red 42, green 21, blue 0, which Shown widens to 170, 85,
    // 0.
    dac_[i] = {level(2, 5), level(1, 4), level(0, 3)};
  }
  ++generation_;
}

void Palette::SetAttribute(int index, std::uint8_t value) {
  attributes_[index & 15] = value & 63;
  ++generation_;
}

void Palette::SetDac(int reg, DacEntry entry) {
  dac_[reg & 255] = {static_cast<std::uint8_t>(entry.r & 63),
                     static_cast<std::uint8_t>(entry.g & 63),
                     static_cast<std::uint8_t>(entry.b & 63)};
  ++generation_;
}

std::array<Rgb, 16> Palette::Shown() const {
  std::array<Rgb, 16> shown;
  for (int i = 0; i < 16; ++i) {
    // Stored attributes stay below 64, so DAC registers 64..255 never reach the picture.
    const DacEntry& e = dac_[attributes_[i]];
    shown[i] = {Widen(e.r), Widen(e.g), Widen(e.b)};
  }
  return shown;
}

}  // namespace pc
