// Program-test helpers for recorded text screens (720 x 400): cell (col, row),
// 1-based as GotoXY counts, covers 9 x 16 pixels.
#pragma once

#include "picture.h"

// The colour of the cell's top-right pixel, which no glyph reaches.
Rgb CellBackground(const Png& png, int col, int row);
// Whether any pixel of the cell has the colour.
bool CellHolds(const Png& png, int col, int row, const Rgb& colour);
// How many of the cells col .. col + n - 1 of a row hold the colour.
int CellsHolding(const Png& png, int col, int row, int n, const Rgb& colour);
