// The sun's two looks, drawn once on the active page and saved as pixel
// blocks of 25 x 21 pixels, each a yellow disc of radius 9 whose centre is 12
// pixels from the block's left edge and 10 from its top, on background: one
// with an upright cross of rays, one with a diagonal cross of rays.
//
// CaptureSuns draws the two suns at (100, 50) and (200, 50) and saves each
// with its block. The drawn suns stay on the page; colour 14 and yellow solid
// fill are left in force.
#pragma once

#include <pc/image_block.h>

namespace cloudnight {

struct SunBlocks {
  pc::ImageBlock plus;   // upright rays
  pc::ImageBlock cross;  // diagonal rays
};

SunBlocks CaptureSuns();

}  // namespace cloudnight
