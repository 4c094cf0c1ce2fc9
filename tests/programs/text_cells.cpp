/*
 * Reads text screens cell by cell: a 1-based cell is scaled to its top-left pixel, so (25, 12)
 * starts at (216, 176), and row counts reuse the single-cell scan.
 */
#include "text_cells.h"

Rgb CellBackground(const Png& png, int col, int row) {
  return png.at((col - 1) * 9 + 8, (row - 1) * 16);
}

bool CellHolds(const Png& png, int col, int row, const Rgb& colour) {
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (png.at((col - 1) * 9 + x, (row - 1) * 16 + y) == colour) return true;
    }
  }
  return false;
}

int CellsHolding(const Png& png, int col, int row, int n, const Rgb& colour) {
  int count = 0;
  for (int c = col; c < col + n; ++c) count += CellHolds(png, c, row, colour) ? 1 : 0;
  return count;
}
