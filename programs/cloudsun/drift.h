// The cloud's two drifts, each step putting the sun block at (400, 40) and
// then the cloud block at (cloudX, 40), so that the cloud passes in front of
// the sun. A step moves the cloud one pixel to the right.
//
// DriftTowardsSun: cloudX 30..400, 371 steps of 100 ms; the sun twinkles
// (9 steps of diagonal rays, then 11 of upright ones, over and over) and from
// cloudX 51 on the sky darkens one shade every 10 pixels (shade cloudX div
// 10). At 400 the cloud covers the sun block.
// DriftAway: cloudX 400..600, 201 steps of 150 ms with the grey sun, which
// shows again as the cloud moves off it; the sky keeps its last shade.
#pragma once

#include <pc/image_block.h>

namespace cloudsun {

void DriftTowardsSun(const pc::ImageBlock& cloudImage, const pc::ImageBlock& sunPlus,
                     const pc::ImageBlock& sunCross);
void DriftAway(const pc::ImageBlock& cloudImage, const pc::ImageBlock& sunGrey);

}  // namespace cloudsun
