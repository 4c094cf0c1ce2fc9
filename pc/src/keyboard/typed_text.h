// Typed text as key strokes: what a host's text input (the window's, the
// browser page's) delivers for the printable keys, turned into code page 866
// characters with the scan code of the key that types each of them.
#pragma once

#include <string_view>
#include <vector>

#include "keyboard/key_stroke.h"

namespace pc {

// The key strokes of a piece of UTF-8 text; control characters, characters
// that code page 866 lacks and malformed bytes are dropped.
std::vector<KeyStroke> KeysOfText(std::string_view utf8);

}  // namespace pc
