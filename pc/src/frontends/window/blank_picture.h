// Whether an ended program left anything worth keeping on view: a picture
// of one colour, apart from at most one character cell (the text cursor), is
// blank.
#pragma once

#include "video/rgb_image.h"

namespace pc {

bool PictureIsBlank(const RgbImage& image);

}  // namespace pc
