// The cloud's drift towards the sun: cloudX 30..400, 371 steps of 100 ms,
// each putting the sun block at (400, 40) and then the cloud block at
// (cloudX, 40), so that the cloud passes in front of the sun and at 400
// covers it. The sun twinkles: 9 steps of diagonal rays, then 11 of upright
// ones, over and over.
#pragma once

#include <pc/image_block.h>

namespace cloudnight {

void DriftTowardsSun(const pc::ImageBlock& cloudImage, const pc::ImageBlock& sunPlus,
                     const pc::ImageBlock& sunCross);

}  // namespace cloudnight
