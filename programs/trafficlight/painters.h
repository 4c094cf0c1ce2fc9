// The painters of the traffic light cartoon, laid out for the 640 x 480
// screen: the light-grey ground, a two-lamp traffic light hanging on a pole
// from the top edge, and a brown truck with black wheels facing right on a
// road line, its load box at the left and its cab at the right. Lines are
// solid and one pixel wide, fills solid.
//
// The truck stands within (30, 330)-(240, 440) above the road line on row 441.
// Every painter sets the colours it uses; the drawing colour is black after
// DrawTrafficLight and DrawRoadAndTruck.
#pragma once

#include <pc/types.h>

namespace trafficlight {

// The lamps' centres: the upper lamp lights green, the lower one red.
inline constexpr pc::PointType kUpperLamp{330, 140};
inline constexpr pc::PointType kLowerLamp{330, 180};

// The whole screen light grey.
void DrawGround();
// The pole, the housing and the two dark lamps, in black.
void DrawTrafficLight();
// The road line across the screen and the truck, with their fills.
void DrawRoadAndTruck();
// Fills the lamp at `lamp` with `colour` (light grey puts it out).
void LightLamp(const pc::PointType& lamp, pc::ColorIndex colour);

}  // namespace trafficlight
