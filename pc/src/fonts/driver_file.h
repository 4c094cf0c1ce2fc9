// The driver file: the mode table of the 16-colour EGA/VGA driver, its default
// palette (the 16 attribute registers) and the 8 x 8 bitmap font. A format of
// our own: magic, version, then bounds-checked tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/expected.h"
#include "fonts/glyphs.h"

namespace pc {

inline constexpr const char* kDriverFileName = "vga16.drv";

struct DriverMode {
  std::int16_t driver = 0;
  std::int16_t mode = 0;
  int width = 0;
  int height = 0;
  int pages = 0;
  int refresh_hz = 0;
};

struct DriverData {
  std::vector<DriverMode> modes;
  std::array<std::uint8_t, 16> palette{};  // attribute registers, 6-bit values
  Glyphs8x8 font{};
};

std::vector<std::uint8_t> EncodeDriverFile(const DriverData& data);
// A missing error when there is no such file, an invalid one for anything
// wrong in it, including what no real driver file holds: more than 16 KB, a
// mode above 1024 x 1024 pixels, 8 pages or 2 M pixels of pages in all.
Expected<DriverData> LoadDriverFile(const std::string& path);
Expected<DriverData> DecodeDriverFile(const std::vector<std::uint8_t>& bytes);

}  // namespace pc
