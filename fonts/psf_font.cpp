// PSF version 1: magic 36 04, mode byte (bit 0: 512 glyphs, bits 1..2: a
// Unicode table follows), glyph height; glyphs 8 pixels wide; the table holds
// little-endian 16-bit code points per glyph, FFFE starting sequences, FFFF
// ending the glyph. PSF version 2: magic 72 B5 4A 86 and a header of 32-bit
// fields; its table holds UTF-8, FE starting sequences, FF ending the glyph.
// Sequences (combining forms) are skipped: only single code points count.
#include "psf_font.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "cp866_code_points.h"
#include "pc/cp866.h"

namespace fonts {
namespace {

// Applies to the unpacked size, so a small gzip file cannot grow without bound in memory.
constexpr std::size_t kMaxFileSize = 16 << 20;

// gzread hands through files that are not compressed as they are, so both kinds take the same
// path. The unique_ptr closes the file on the throwing paths too.
std::vector<std::uint8_t> ReadMaybeGzipped(const std::string& path) {
  std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[8192];
  for (;;) {
    const int n = gzread(file.get(), chunk, sizeof chunk);
    if (n < 0) throw std::runtime_error("cannot read " + path + " (bad gzip data?)");
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (bytes.size() > kMaxFileSize) throw std::runtime_error(path + " is too large for a font");
  }
  return bytes;
}

// The caller must make sure that four bytes are there. The top byte is widened to unsigned first,
// because shifting a promoted int by 24 could reach the sign bit.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

void ReadGlyphs(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t count,
                std::size_t size, PsfFont& font, const std::string& path) {
  // Dividing the space left avoids a product that could overflow. With 2052 bytes, a start at 4
  // and 8 bytes per glyph, exactly 256 glyphs fit. `size` must not be zero, which both callers
  // check beforehand.
  if (at > b.size() || count > (b.size() - at) / size) {
    throw std::runtime_error(path + ": glyph data runs past the end of the file");
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto* p = b.data() + at + i * size;
    font.glyphs.emplace_back(p, p + size);
  }
}

void Claim(PsfFont& font, char32_t c, int glyph) {
  // The first glyph to name a code point keeps it; later claims change nothing.
  font.glyph_of.try_emplace(c, glyph);
}

void ReadTable1(const std::vector<std::uint8_t>& b, std::size_t at, PsfFont& font) {
  int glyph = 0;
  bool in_sequence = false;
  // Stops at the last glyph or at the end of the data, whichever comes first. A table that ends
  // early is no error; the remaining glyphs just get no code points.
  for (; at + 1 < b.size() && glyph < static_cast<int>(font.glyphs.size()); at += 2) {
    const char32_t c = b[at] | (b[at + 1] << 8);
    if (c == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (c == 0xFFFE) {
      // Holds until the glyph's end marker, so code points listed before the first sequence count
      // and everything after it is skipped.
      in_sequence = true;
    } else if (!in_sequence) {
      Claim(font, c, glyph);
    }
  }
}

// Same walk as ReadTable1 over bytes of varying length. FE and FF never occur in UTF-8, so they
// can be tested before decoding.
void ReadTable2(const std::vector<std::uint8_t>& b, std::size_t at, PsfFont& font) {
  int glyph = 0;
  bool in_sequence = false;
  while (at < b.size() && glyph < static_cast<int>(font.glyphs.size())) {
    if (b[at] == 0xFF) {
      ++glyph;
      in_sequence = false;
      ++at;
    } else if (b[at] == 0xFE) {
      in_sequence = true;
      ++at;
    } else {
      const std::string_view bytes(reinterpret_cast<const char*>(b.data()), b.size());
      // Decodes inside sequences as well, since this call is what has to move `at` past the
      // character.
      const std::optional<char32_t> c = pc::NextUtf8(bytes, at);
      if (c && !in_sequence) Claim(font, *c, glyph);
    }
  }
}

// Look-alikes tried when a font lacks a character: the pointers and the dot
// come under neighbouring names in many console fonts.
constexpr std::pair<char32_t, char32_t> kLookAlikes[] = {
    {0x25BA, 0x25B6},  // ► as ▶
    {0x25C4, 0x25C0},  // ◄ as ◀
    {0x2219, 0x00B7},  // ∙ as ·
    {0x00A0, 0x0020},  // no-break space as space
};

// An exact match wins over a look-alike, and a look-alike is looked up directly, not replaced a
// second time. The iterator points into `font`, which must outlive it.
std::map<char32_t, int>::const_iterator FindGlyph(const PsfFont& font, char32_t c) {
  auto found = font.glyph_of.find(c);
  for (const auto& [wanted, alike] : kLookAlikes) {
    if (found == font.glyph_of.end() && wanted == c) found = font.glyph_of.find(alike);
  }
  return found;
}

}  // namespace

PsfFont ReadPsfFont(const std::string& path) {
  const std::vector<std::uint8_t> b = ReadMaybeGzipped(path);
  PsfFont font;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    const std::uint8_t mode = b[2];
    font.width = 8;
    font.height = b[3];
    font.bytes_per_row = 1;
    const std::size_t count = (mode & 0x01) ? 512 : 256;
    if (font.height == 0) throw std::runtime_error(path + ": glyph height 0");
    ReadGlyphs(b, 4, count, font.height, font, path);
    // The table is required because the glyph order alone does not say which character a glyph
    // shows.
    if ((mode & 0x06) == 0) throw std::runtime_error(path + " has no Unicode table");
    ReadTable1(b, 4 + count * font.height, font);
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    // Glyphs start where the header says, not at a fixed 32, so longer headers work; ReadGlyphs
    // checks the offset against the file size.
    const std::uint32_t header_size = Le32(b, 8);
    const std::uint32_t flags = Le32(b, 12);
    const std::uint32_t count = Le32(b, 16);
    const std::uint32_t size = Le32(b, 20);
    font.height = static_cast<int>(Le32(b, 24));
    font.width = static_cast<int>(Le32(b, 28));
    // A field too large for int turns negative in the cast and is refused here too. The limits
    // also keep the size computed below small, at most 8 * 64 = 512 bytes.
    if (font.width <= 0 || font.width > 64 || font.height <= 0 || font.height > 64 || count == 0 ||
        count > 65536) {
      throw std::runtime_error(path + ": implausible glyph size or count");
    }
    // Rows are padded to whole bytes: width 8 takes 1, width 9 takes 2.
    font.bytes_per_row = (font.width + 7) / 8;
    if (size != static_cast<std::uint32_t>(font.bytes_per_row * font.height)) {
      throw std::runtime_error(path + ": glyph size does not match width and height");
    }
    ReadGlyphs(b, header_size, count, size, font, path);
    if ((flags & 1) == 0) throw std::runtime_error(path + " has no Unicode table");
    ReadTable2(b, header_size + std::size_t{count} * size, font);
  } else {
    throw std::runtime_error(path + " is not a PSF font");
  }
  return font;
}

// Lays the glyphs out by byte value, `height` bytes each, so with height 8 the letter at 0x41
// starts at offset 520. Byte 0 stays blank and is not reported as missing.
std::vector<std::uint8_t> Cp866Glyphs(const PsfFont& font, int height,
                                      std::vector<std::uint8_t>& missing) {
  if (font.width != 8 || font.height != height) {
    throw std::runtime_error("the font is " + std::to_string(font.width) + "x" +
                             std::to_string(font.height) + ", expected 8x" +
                             std::to_string(height));
  }
  std::vector<std::uint8_t> out(256 * static_cast<std::size_t>(height), 0);
  missing.clear();
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t c = Cp866CodePoint(static_cast<std::uint8_t>(byte));
    const auto found = FindGlyph(font, c);
    if (found == font.glyph_of.end()) {
      // Printable ASCII is mandatory and stops the conversion; any other byte without a glyph is
      // listed in `missing` and its cell stays zero.
      if (byte >= 0x20 && byte <= 0x7E) {
        char name[8];
        std::snprintf(name, sizeof name, "0x%02X", byte);
        throw std::runtime_error(std::string("the font lacks the ASCII character ") + name);
      }
      missing.push_back(static_cast<std::uint8_t>(byte));
      continue;
    }
    const auto& glyph = font.glyphs[found->second];
    // Width 8 means one byte per row, so a glyph holds exactly `height` bytes.
    std::memcpy(out.data() + byte * height, glyph.data(), height);
  }
  return out;
}

}  // namespace fonts
