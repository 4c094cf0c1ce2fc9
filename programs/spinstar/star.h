// The painter of the spinning star: eight narrow blue points around a small
// centre circle, on whatever the screen already holds.
//
// DrawStar leaves the colour set to the circle's colour and changes no other
// drawing state; the line style is the caller's.
#pragma once

#include <cstdint>

namespace spinstar {

// The star centred on (centreX, centreY), turned `angle` degrees clockwise,
// with the point lengths and the circle colour of that angle.
void DrawStar(std::int16_t centreX, std::int16_t centreY, std::int16_t angle);

}  // namespace spinstar
