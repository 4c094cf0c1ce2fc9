/*
 * Turns typed UTF-8 into keyboard strokes one code point at a time; the loop relies on NextUtf8 to
 * advance the index, even past malformed bytes.
 */
#include "keyboard/typed_text.h"

#include <cstdint>
#include <optional>

#include "keyboard/key_script.h"
#include "pc/cp866.h"

namespace pc {

std::vector<KeyStroke> KeysOfText(std::string_view utf8) {
  std::vector<KeyStroke> keys;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::optional<char32_t> c = NextUtf8(utf8, i);
    if (!c || *c < 0x20 || *c == 0x7F) continue;
    if (const std::optional<std::uint8_t> byte = Cp866FromUnicode(*c)) {
      keys.push_back(KeyOfChar(*byte));
    }
  }
  return keys;
}

}  // namespace pc
