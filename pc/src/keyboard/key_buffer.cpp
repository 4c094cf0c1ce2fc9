/*
 * A ring over a fixed array, where count_ tells full from empty; head_ 13 and count_ 4 write slot
 * 2.
 */
#include "keyboard/key_buffer.h"

namespace pc {

bool KeyBuffer::Push(KeyStroke key) {
  if (count_ == kCapacity) return false;
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<KeyStroke> KeyBuffer::Pop() {
  if (count_ == 0) return std::nullopt;
  KeyStroke key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace pc
