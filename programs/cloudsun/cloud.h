// The cloud with a face, painted once from its pixel table and saved as a
// pixel block.
//
// CaptureCloud paints the 38 x 21 picture pixel by pixel at x 101..138,
// y 101..121 of the active page, and returns the 44 x 23 block from (95, 99)
// to (138, 121): the picture in its columns 6..43 and rows 2..22, six blank
// columns to its left and two blank rows above it. The blank margin is what
// covers the column a step to the right leaves behind, so the moving cloud
// leaves no trail. The painted picture stays on the page.
#pragma once

#include <pc/image_block.h>

namespace cloudsun {

pc::ImageBlock CaptureCloud();

}  // namespace cloudsun
