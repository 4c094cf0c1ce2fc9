// A contact sheet: pictures in a grid, four to a row (a last, shorter row
// centred), each shrunk to a 320 x 240 thumbnail with its name beneath in the
// card's own 8 x 16 text glyphs, twice their size.
#pragma once

#include <string>
#include <vector>

#include "base/expected.h"
#include "video/rgb_image.h"

namespace sheet {

struct Entry {
  std::string name;      // printable ASCII
  pc::RgbImage picture;  // a whole multiple of 320 x 240
};

// An error naming the entry whose picture cannot be shrunk evenly.
pc::Expected<pc::RgbImage> MakeSheet(const std::vector<Entry>& entries);

}  // namespace sheet
