// The tower cartoon's still painters on the 640 x 480 screen: the light-grey
// tower, the small green stick figure with a white head on its top right
// corner, and the red pool at the tower's foot with the figure in it.
//
// BuildFigure paints the figure piece by piece: the head's outline, 3 s, its
// white fill, 2 s, then the body, the left leg, the right leg and the arms,
// each followed by 2 s (13 s in all). kFigureArea is the figure with a black
// row above its head; Fall drops that block beside the tower.
//
// DrawTower leaves SolidFill in colour 7 in force; BuildFigure colour 2 and
// SolidFill in colour 15; DrawPoolWithFigure colour 2 and SolidFill in 4.
#pragma once

#include <cstdint>

#include "shapes.h"

namespace tower {

inline constexpr Area kFigureArea{323, 7, 337, 31};

void DrawTower();
void BuildFigure();
// Drops the figure block from row 11 to row 470 at column 334, 10 ms a row,
// with a whistle falling from 989 Hz to 530 Hz; the rows below the screen's
// bottom edge are cut off.
void Fall(const pc::ImageBlock& figure);
// The red disc at the foot of the tower, cut off by the bottom edge, and the
// figure standing in it.
void DrawPoolWithFigure();

}  // namespace tower
