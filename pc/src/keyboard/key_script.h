// Key scripts: comma-separated items TIME:KEY (pressed at virtual time TIME,
// any time of clock/time_text.h: "1:30:Enter" is Enter at 90 s) or wait:KEY
// (pressed 1 s after the program next begins a blocking wait).
// KEY is Enter, Esc, Space, Tab, Backspace, Up, Down, Left, Right, Home, End,
// PgUp, PgDn, Ins, Del, F1..F12, one character, or a double-quoted string
// typed key by key, 100 ms apart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "keyboard/key_stroke.h"

namespace pc {

struct KeyScriptItem {
  bool after_wait = false;  // wait:KEY
  Micros at = 0;            // TIME:KEY
  std::vector<KeyStroke> keys;
};

// An error naming the item and what is wrong with it on a bad script.
Expected<std::vector<KeyScriptItem>> ParseKeyScript(std::string_view script);

// The key of a name (Enter, F5, ...) or of one character (code page 866).
std::optional<KeyStroke> KeyByName(std::string_view name);
// The key of a code page 866 character as the keyboard types it.
KeyStroke KeyOfChar(unsigned char cp866);
// Ctrl with the letter key `letter` (0 for A .. 25 for Z): the control
// character 1..26 on that key.
KeyStroke KeyOfCtrlLetter(int letter);
// Shift+Tab: the extended key on Tab's scan code.
inline constexpr KeyStroke kShiftTab{0, 0x0F};

}  // namespace pc
