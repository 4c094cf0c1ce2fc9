/*
 * Converts UTF-8 to code page 866 bytes and paints such bytes into an overlay. DrawText reads one
 * byte as one glyph, so text with characters beyond ASCII goes through GlyphText first, and
 * TextWidth measures the converted string. Neither step fails: what cannot be converted becomes
 * '?', and what falls outside the overlay is clipped by Fill.
 */
#include "frontends/window/overlay_text.h"

#include <algorithm>
#include <optional>

#include "fonts/glyphs.h"
#include "pc/cp866.h"

namespace pc {
namespace {

// The next code point of `utf8` from `i` on, moving `i` past it; nothing
// for a sequence that is not UTF-8 (then `i` moves past its first byte).
std::optional<char32_t> NextCodePoint(std::string_view utf8, std::size_t& i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(utf8[at]); };
  const unsigned char first = byte(i++);
  if (first < 0x80) return first;
  // A stray continuation byte (0x80 to 0xBF) gets -1. The mask below keeps the lead byte's
  // payload: D0 96 gives 0x10, then 0x10 << 6 | 0x16 = U+0416.
  const int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
  if (more < 0 || i + static_cast<std::size_t>(more) > utf8.size()) return std::nullopt;
  char32_t c = first & (0x3F >> more);
  for (int k = 0; k < more; ++k) {
    // The offending byte is not consumed, so it starts the next code point: D0 41 comes out as
    // "?A".
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

}  // namespace

std::string GlyphText(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::optional<char32_t> c = NextCodePoint(utf8, i);
    if (!c) {
      out += '?';
    } else if (*c < 0x80) {
      out += static_cast<char>(*c);
    } else if (*c == 0x201C || *c == 0x201D || *c == 0x201E || *c == 0x00AB || *c == 0x00BB) {
      out += '"';
    } else if (*c == 0x2018 || *c == 0x2019) {
      out += '\'';
    } else if (*c == 0x2013 || *c == 0x2014) {
      out += '-';
    } else if (*c == 0x2026) {
      out += "...";
    } else if (const auto at = std::find(kCp866Upper.begin(), kCp866Upper.end(), *c);
               at != kCp866Upper.end()) {
      out += static_cast<char>(0x80 + (at - kCp866Upper.begin()));
    } else {
      out += '?';
    }
  }
  return out;
}

void DrawText(Overlay& overlay, int x, int y, std::string_view text, int scale,
              std::uint32_t argb) {
  const Glyphs8x16& font = RomFont8x16();
  for (const char c : text) {
    // The cast to an unsigned byte matters where char is signed: 0x86 would otherwise become a
    // negative index.
    const std::uint8_t* glyph = &font[static_cast<std::size_t>(static_cast<std::uint8_t>(c)) * 16];
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if ((glyph[row] & (0x80 >> column)) == 0) continue;
        overlay.Fill({x + column * scale, y + row * scale, scale, scale}, argb);
      }
    }
    x += kGlyphWidth * scale;
  }
}

}  // namespace pc
