// The drawing algorithms of the card, on a Surface, clipped at its edges.
//
// Conventions: coordinates are ints (callers pass 16-bit values); colours are
// colour indices already taken modulo 16. Angles are whole degrees, 0 at three
// o'clock, counter-clockwise on the screen (y grows downwards), and arcs run
// counter-clockwise from `start` to `end` (180 to 0 is the lower half; equal
// angles, or 0 to 360, give the whole ellipse). A point of an ellipse at angle
// a is (cx + rx cos a, cy - ry sin a), rounded to the nearest pixel. Radii
// are taken as 0..32767.
// Every function returns what it touched.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "raster/surface.h"

namespace pc::raster {

// A line style resolved to its 16-bit pattern (most significant bit first,
// laid from each line's first end point and restarted for every line) and its
// width in pixels (1 or 3).
struct LineStyle {
  std::uint16_t pattern = 0xFFFF;
  int width = 1;
};

// A fill: 8 rows of 8 bits, the most significant bit leftmost, laid on the
// page at (x mod 8, y mod 8); 1 bits get `color`, 0 bits colour 0.
struct Fill {
  std::array<std::uint8_t, 8> rows{};
  std::uint8_t color = 0;

  // Whether every pixel gets `color`: all bits of the pattern set.
  bool solid() const {
    for (const std::uint8_t bits : rows) {
      if (bits != 0xFF) return false;
    }
    return true;
  }
};

// The twelve built-in fill patterns, EmptyFill (0) to CloseDotFill (11);
// other numbers throw std::out_of_range.
const std::array<std::uint8_t, 8>& FillPatternBits(int pattern);
// The pattern of line styles SolidLn to DashedLn (0..3); other numbers throw
// std::out_of_range.
std::uint16_t LineStylePattern(int style);

Touch PutPixel(Surface& s, int x, int y, std::uint8_t color);
Touch DrawLine(Surface& s, Point a, Point b, std::uint8_t color, const LineStyle& style);
// Fills the rectangle between two opposite corners given in any order, both
// corners included.
Touch FillRect(Surface& s, Point a, Point b, const Fill& fill);
Touch ClearSurface(Surface& s, std::uint8_t color);

// The end points of an elliptical arc, as the outline functions draw them.
struct ArcEnds {
  Point start;
  Point end;
};
ArcEnds EllipseArcEnds(Point centre, int start, int end, int rx, int ry);

// The outline of an elliptical arc (the whole ellipse when it closes).
Touch DrawEllipseArc(Surface& s, Point centre, int start, int end, int rx, int ry,
                     std::uint8_t color, const LineStyle& style);
// A filled ellipse with its outline.
Touch FillEllipse(Surface& s, Point centre, int rx, int ry, const Fill& fill, std::uint8_t outline,
                  const LineStyle& style);
// A filled elliptical sector, outlined by its arc and the two radii to the
// arc's ends.
Touch FillSector(Surface& s, Point centre, int start, int end, int rx, int ry, const Fill& fill,
                 std::uint8_t outline, const LineStyle& style);
// A filled polygon, outlined along its edges and closed from last to first
// point.
Touch FillPolygon(Surface& s, std::span<const Point> points, const Fill& fill, std::uint8_t outline,
                  const LineStyle& style);
// Fills the region around the seed bounded by pixels of `border` (4-connected,
// screen edges included) in the fill pattern. A seed on the border colour, or
// outside the surface, changes nothing.
Touch FloodFill(Surface& s, Point seed, std::uint8_t border, const Fill& fill);

// Copies the rectangle (a)-(b) (a top-left, b bottom-right) into `out`,
// width * height bytes; pixels outside the surface come out as colour 0.
Touch ReadBlock(const Surface& s, Point a, Point b, std::uint8_t* out);
// Draws a block of w x h pixels with its top-left corner at `at`, combined by
// op (0 copy, 1 xor, 2 or, 3 and, 4 not); rows below the surface are cut off.
// The caller decides beforehand whether the block may be drawn at all.
Touch WriteBlock(Surface& s, Point at, int w, int h, const std::uint8_t* pixels, int op);

}  // namespace pc::raster
