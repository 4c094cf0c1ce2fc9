// One key as the keyboard delivers it: its ASCII code (0 for an extended key)
// and its scan code.
#pragma once

#include <cstdint>

namespace pc {

struct KeyStroke {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// Where frontends put the keys they deliver.
class KeySink {
 public:
  virtual ~KeySink() = default;
  virtual void Press(KeyStroke key) = 0;
};

}  // namespace pc
