// Reading a PSF console font (version 1 or 2, plain or gzip-compressed) with
// its Unicode table, and picking out the glyphs of code page 866.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fonts {

struct PsfFont {
  int width = 0;
  int height = 0;
  int bytes_per_row = 0;
  std::vector<std::vector<std::uint8_t>> glyphs;  // height * bytes_per_row bytes each
  std::map<char32_t, int> glyph_of;               // code point -> glyph index
};

// Throws std::runtime_error saying what is wrong with the file.
PsfFont ReadPsfFont(const std::string& path);

// The glyphs of the 256 code page 866 bytes, `height` rows of one byte each
// (the font must be 8 pixels wide and `height` rows tall). Bytes whose
// character the font lacks stay blank and are listed in `missing`; every
// printable ASCII character must be present, or std::runtime_error is thrown.
std::vector<std::uint8_t> Cp866Glyphs(const PsfFont& font, int height,
                                      std::vector<std::uint8_t>& missing);

}  // namespace fonts
