// ColorList: the distinct colours of one picture in the order they appear,
// up to 256 (what a colour table holds), each found in one probe of a small
// hash table (and none in a run of one colour). For the GIF's colour tables
// and the palette PNGs.
//
//   ColorList colors;
//   for (each pixel p) if (colors.Find(ColorAt(p)) < 0) ...more than 256...
//   colors.colors();  // in the order first seen
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

using PackedColor = std::uint32_t;  // 0xRRGGBB

// The colour of the RGB pixel at `p`.
inline PackedColor ColorAt(const std::uint8_t* p) {
  return static_cast<PackedColor>(p[0]) << 16 | static_cast<PackedColor>(p[1]) << 8 | p[2];
}

class ColorList {
 public:
  static constexpr int kMaxColors = 256;

  void Clear() {
    for (const std::size_t slot : used_) slots_[slot] = kFree;
    used_.clear();
    colors_.clear();
    last_ = kFree;
  }
  // Its position, added when new; -1 past kMaxColors.
  int Find(PackedColor c) {
    if (c == last_color_ && last_ != kFree) return last_;
    std::size_t slot = Home(c);
    while (slots_[slot] != kFree && colors_[slots_[slot]] != c) slot = (slot + 1) % kSlots;
    if (slots_[slot] == kFree) {
      if (colors_.size() == kMaxColors) return -1;
      slots_[slot] = static_cast<std::int16_t>(colors_.size());
      used_.push_back(slot);
      colors_.push_back(c);
    }
    last_color_ = c;
    last_ = slots_[slot];
    return last_;
  }
  const std::vector<PackedColor>& colors() const { return colors_; }

 private:
  static constexpr std::size_t kSlots = 1024;  // at most a quarter full
  static constexpr std::int16_t kFree = -1;
  static std::size_t Home(PackedColor c) { return (c * 2654435761u) >> 22; }

  std::vector<std::int16_t> slots_ = std::vector<std::int16_t>(kSlots, kFree);
  std::vector<std::size_t> used_;
  std::vector<PackedColor> colors_;
  PackedColor last_color_ = 0;
  std::int16_t last_ = kFree;
};

}  // namespace pc
