// The spaceship cartoon's space ship: a light blue dome on a blue two-level
// deck, two thick white antenna arms (the right one ending in a small dish),
// a mast with a white, blue and red flag, and five wheels below the deck.
//
// DrawShip(x, y, driving) paints the ship on the active page with its anchor,
// the middle of the deck's top edge, at (x, y); it reaches from x - 55 to
// x + 60 and from y - 50 to y + 25. It expects colour 15 and solid one-pixel
// lines, as DrawNightScene leaves them, and leaves colour 0, solid one-pixel
// lines and SolidFill in colour 9 in force.
//
// Each wheel carries a 15-degree wedge mark from wheelFrom to wheelTo. While
// the ship is driving each wheel also sounds a 1 ms rumble of 50 Hz and turns
// the mark 15 degrees clockwise for the next wheel, so the wheels turn from
// drawing to drawing; otherwise they stand still and silent.
#pragma once

#include <cstdint>

namespace spaceship {

// The wheel mark's start and end angles, 15 degrees apart once set.
inline std::int16_t wheelFrom = 0;
inline std::int16_t wheelTo = 0;

void DrawShip(std::int16_t x, std::int16_t y, bool driving);

}  // namespace spaceship
