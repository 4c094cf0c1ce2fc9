// The BIOS keyboard buffer: up to 15 keys waiting, first in first out; a key
// pressed while it is full is lost.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "keyboard/key_stroke.h"

namespace pc {

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False when the buffer was full and the key is lost.
  bool Push(KeyStroke key);
  std::optional<KeyStroke> Pop();
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

 private:
  std::array<KeyStroke, kCapacity> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace pc
