// PNG files for the contact sheet and the icon maker (tools/poster_icon):
// read as RGB, and written whole or not at all (an OutputFile,
// frontends/headless/output_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace sheet {

pc::Expected<pc::RgbImage> ReadPngFile(const std::string& path);
pc::Expected<pc::Done> WritePngFile(const pc::RgbImage& image, const std::string& path);
// Four bytes a pixel, red, green, blue and alpha, row after row.
pc::Expected<pc::Done> WriteRgbaPngFile(const std::vector<std::uint8_t>& rgba, int width,
                                        int height, const std::string& path);

}  // namespace sheet
