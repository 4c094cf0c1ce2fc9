// A picture written as a PNG file whole, or not at all: through an
// OutputFile (output_file.h), so a name never holds a picture cut short.
#pragma once

#include <filesystem>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace pc {

// An error with the reason (in the file's own words where a write failed)
// when the file cannot be written whole; nothing is then left at `path`.
Expected<Done> WritePngFile(const std::filesystem::path& path, const RgbImage& image);

}  // namespace pc
