// A key of a run and the virtual time it entered the key buffer; `answer`
// when it only answered a wait the way a recording answers it (Enter 1 s
// after the wait began), not a key anyone pressed.
#pragma once

#include "clock/micros.h"
#include "keyboard/key_stroke.h"

namespace pc {

struct TimedKey {
  Micros t = 0;
  KeyStroke key;
  bool answer = false;
  friend bool operator==(const TimedKey&, const TimedKey&) = default;
};

}  // namespace pc
