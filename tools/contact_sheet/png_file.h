// PNG files for the contact sheet: read as RGB, and written whole or not at
// all (through the recorder's OutputFile).
#pragma once

#include <string>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace sheet {

pc::Expected<pc::RgbImage> ReadPngFile(const std::string& path);
pc::Expected<pc::Done> WritePngFile(const pc::RgbImage& image, const std::string& path);

}  // namespace sheet
