// The sun's three looks, drawn once on the active page and saved as pixel
// blocks of 25 x 21 pixels, each a disc of radius 9 whose centre is 12 pixels
// from the block's left edge and 10 from its top, on background: yellow with
// an upright cross of rays, yellow with a diagonal cross of rays, and light
// grey without rays.
//
// CaptureSuns draws the two yellow suns at (100, 50) and (200, 50) and the
// grey one at (300, 50), and saves each with its block. The drawn suns stay
// on the page; light grey solid fill is left in force.
#pragma once

#include <pc/image_block.h>

namespace cloudsun {

struct SunBlocks {
  pc::ImageBlock plus;   // yellow, upright rays
  pc::ImageBlock cross;  // yellow, diagonal rays
  pc::ImageBlock grey;   // light grey, no rays
};

SunBlocks CaptureSuns();

}  // namespace cloudsun
