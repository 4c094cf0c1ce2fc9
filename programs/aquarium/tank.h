// The aquarium's tank on the 640 x 480 screen: a magenta circular bowl whose
// top, cut off by the screen's upper edge, is closed by a flat line along
// row 1, standing on a green stand with a red outline.
//
// Both are repainted on every pass of the swim, over whatever the fish's
// erasing took away.
#pragma once

namespace aquarium {

// The bowl, centre (310, 180), radius 260, and its flat top from x 121 to
// 500. Leaves colour 5 set.
void DrawBowl();
// The stand below the bowl: a red outline over x 125..500, y 440..480, its
// top edge touching the bowl's lowest point, filled green. Leaves colour 4,
// solid one-pixel lines and SolidFill in green set.
void DrawStand();

}  // namespace aquarium
