// make_driver <8x8 PSF font> <output driver file>
//
// Writes the driver file of the 16-colour EGA/VGA card: its mode table, its
// default palette and the 8 x 8 bitmap font of code page 866, taken from a
// console font through its Unicode table.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fonts/driver_file.h"
#include "psf_font.h"

namespace {

pc::DriverData DriverData(const fonts::PsfFont& font) {
  pc::DriverData data;
  // driver, mode, width, height, pages, refresh rate
  data.modes = {
      {3, 0, 640, 200, 4, 70}, {3, 1, 640, 350, 2, 70}, {9, 0, 640, 200, 4, 70},
      {9, 1, 640, 350, 2, 70}, {9, 2, 640, 480, 1, 60},
  };
  data.palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  std::vector<std::uint8_t> missing;
  const auto glyphs = fonts::Cp866Glyphs(font, 8, missing);
  std::copy(glyphs.begin(), glyphs.end(), data.font.begin());
  for (std::uint8_t byte : missing) {
    std::fprintf(stderr, "make_driver: no glyph for byte 0x%02X, left blank\n", byte);
  }
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_driver <8x8 PSF font> <output driver file>\n");
    return 2;
  }
  try {
    const auto bytes = pc::EncodeDriverFile(DriverData(fonts::ReadPsfFont(argv[1])));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_driver: %s\n", e.what());
    return 1;
  }
  return 0;
}
