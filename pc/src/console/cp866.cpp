// Code page 866 bytes to UTF-8: the lower half is ASCII, the upper half is
// looked up in the code page's table of code points.
#include "pc/cp866.h"

namespace pc {

std::string Cp866ToUtf8(std::string_view cp866) {
  std::string out;
  out.reserve(cp866.size() * 2);
  for (char byte : cp866) {
    const auto b = static_cast<std::uint8_t>(byte);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    const char32_t c = kCp866Upper[b - 0x80];
    if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

}  // namespace pc
