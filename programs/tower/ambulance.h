// The tower cartoon's ambulance: a white van with a red cross and red wheels,
// 50 x 31 pixels with its black margins, painted at the lower right corner of
// the 640 x 480 screen and then driven as a saved block along row 451, one row
// lower than it was painted.
//
// DrawAmbulance leaves colour 4 and SolidFill in colour 4 in force.
// kAmbulanceArea reaches one column and one row past the screen, which are
// captured black: the last column wipes the trail as the van drives left.
//
// A put whose right edge would pass column 639 draws nothing, so:
//   DriveIn: x from 640 down to 260, 20 ms a step (7.62 s); for the first 50
//     steps (1 s) the painted van stands still, then the block covers it one
//     pixel left and lower and drives left over the pool, to stop at
//     columns 260..309.
//   DriveOut: x from 260 to 320, 50 ms a step (3.05 s), then from 320 to
//     640, 30 ms a step (9.63 s); the block's black first columns wipe the
//     pool and the figure behind it, and for the last 50 steps (1.5 s) the
//     van stands at columns 590..639.
#pragma once

#include <pc/image_block.h>

#include "shapes.h"

namespace tower {

inline constexpr Area kAmbulanceArea{591, 450, 640, 480};

void DrawAmbulance();
void DriveIn(const pc::ImageBlock& ambulance);
void DriveOut(const pc::ImageBlock& ambulance);

}  // namespace tower
