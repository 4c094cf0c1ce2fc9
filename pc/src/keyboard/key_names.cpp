// Key names and the keys of characters: scan codes of the standard PC
// keyboard (set 1), US layout for Latin characters, the Russian layout for
// the Cyrillic letters of code page 866.
#include <array>
#include <cstdint>

#include "keyboard/key_script.h"
#include "pc/cp866.h"

namespace pc {
namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke key;
};

constexpr std::array<NamedKey, 27> kNamedKeys = {{
    {"Enter", {13, 0x1C}},    {"Esc", {27, 0x01}}, {"Space", {32, 0x39}}, {"Tab", {9, 0x0F}},
    {"Backspace", {8, 0x0E}}, {"Up", {0, 0x48}},   {"Down", {0, 0x50}},   {"Left", {0, 0x4B}},
    {"Right", {0, 0x4D}},     {"Home", {0, 0x47}}, {"End", {0, 0x4F}},    {"PgUp", {0, 0x49}},
    {"PgDn", {0, 0x51}},      {"Ins", {0, 0x52}},  {"Del", {0, 0x53}},    {"F1", {0, 0x3B}},
    {"F2", {0, 0x3C}},        {"F3", {0, 0x3D}},   {"F4", {0, 0x3E}},     {"F5", {0, 0x3F}},
    {"F6", {0, 0x40}},        {"F7", {0, 0x41}},   {"F8", {0, 0x42}},     {"F9", {0, 0x43}},
    {"F10", {0, 0x44}},       {"F11", {0, 0x85}},  {"F12", {0, 0x86}},
}};

// Scan codes of the printable ASCII characters 0x20..0x7E, US layout.
constexpr std::array<std::uint8_t, 95> kAsciiScan = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

// Scan codes of the 32 Cyrillic letters А..Я in alphabet order, on the keys
// of the Russian layout (ЙЦУКЕН over QWERTY).
constexpr std::array<std::uint8_t, 32> kCyrillicScan = {
    0x21, 0x33, 0x20, 0x16, 0x26, 0x14, 0x27, 0x19,  // АБВГДЕЖЗ
    0x30, 0x10, 0x13, 0x25, 0x2F, 0x15, 0x24, 0x22,  // ИЙКЛМНОП
    0x23, 0x2E, 0x31, 0x12, 0x1E, 0x1A, 0x11, 0x2D,  // РСТУФХЦЧ
    0x17, 0x18, 0x1B, 0x1F, 0x32, 0x28, 0x34, 0x2C,  // ШЩЪЫЬЭЮЯ
};

// Scan codes of the letters A..Z, for Ctrl+letter control characters.
std::uint8_t LetterScan(int index) {
  return kAsciiScan['A' - 0x20 + index];
}

char ToLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

// The one code point of `text` in UTF-8, if it is exactly one.
std::optional<char32_t> SingleCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  const std::optional<char32_t> c = NextUtf8(text, i);
  if (i != text.size()) return std::nullopt;
  return c;
}

}  // namespace

KeyStroke KeyOfChar(unsigned char cp866) {
  const auto key = [cp866](std::uint8_t scan) { return KeyStroke{cp866, scan}; };
  switch (cp866) {
    case 8:
      return key(0x0E);  // Backspace
    case 9:
      return key(0x0F);  // Tab
    case 10:
    case 13:
      return key(0x1C);  // Ctrl+Enter, Enter
    case 27:
      return key(0x01);  // Esc
    case 127:
      return key(0x0E);  // Ctrl+Backspace
    case 0xF0:
    case 0xF1:
      return key(0x29);  // Ё ё
    case 0xFC:
      return key(0x04);  // № on Shift+3
    default:
      break;
  }
  if (cp866 >= 1 && cp866 <= 26) return key(LetterScan(cp866 - 1));  // Ctrl+letter
  if (cp866 >= 0x20 && cp866 <= 0x7E) return key(kAsciiScan[cp866 - 0x20]);
  if (cp866 >= 0x80 && cp866 <= 0x9F) return key(kCyrillicScan[cp866 - 0x80]);
  if (cp866 >= 0xA0 && cp866 <= 0xAF) return key(kCyrillicScan[cp866 - 0xA0]);
  if (cp866 >= 0xE0 && cp866 <= 0xEF) return key(kCyrillicScan[cp866 - 0xE0 + 16]);
  // Box drawing and the rest are typed with Alt and the number pad: no key.
  return key(0);
}

KeyStroke KeyOfCtrlLetter(int letter) {
  return KeyOfChar(static_cast<unsigned char>(1 + letter));
}

std::optional<KeyStroke> KeyByName(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (EqualsIgnoringCase(name, named.name)) return named.key;
  }
  if (name.size() == 1) return KeyOfChar(static_cast<unsigned char>(name[0]));
  if (const auto c = SingleCodePoint(name)) {
    if (const auto byte = Cp866FromUnicode(*c)) return KeyOfChar(*byte);
  }
  return std::nullopt;
}

}  // namespace pc
