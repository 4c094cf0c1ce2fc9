// A picture written as a PNG file whole, or not at all: through an
// OutputFile (output_file.h), so a name never holds a picture cut short.
#pragma once

#include <memory>
#include <string>

#include "base/expected.h"
#include "frontends/headless/output_directory.h"
#include "video/rgb_image.h"

namespace pc {

// An error with the reason (in the file's own words where a write failed)
// when the file `name` in `dir` cannot be written whole; nothing is then
// left under that name.
Expected<Done> WritePngFile(const std::shared_ptr<const OutputDirectory>& dir,
                            const std::string& name, const RgbImage& image);

}  // namespace pc
