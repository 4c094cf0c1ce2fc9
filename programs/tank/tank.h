// The painters of the tank cartoon, at fixed pixels of the 640 x 480 screen.
//
// DrawTank(offset) paints the tank shifted `offset` pixels to the left: at
// offset 0 it spans x 240 to 453 and y 285 to 340, its gun's muzzle at x 250.
// It draws its outlines in the current colour, which must be green (the
// colour its fills stop at), and fills the turret, the barrel, the hull and
// the upper track with a light grey hatch and the wheels in dark grey. It
// leaves the dark grey solid fill in force.
//
// DrawShell(offset, colour) draws the shell's ring of radius 3 centred at
// (220 - offset, 293) in `colour` and leaves that colour in force.
#pragma once

#include <cstdint>

namespace tank {

void DrawTank(std::int16_t offset);
void DrawShell(std::int16_t offset, std::uint16_t colour);

}  // namespace tank
