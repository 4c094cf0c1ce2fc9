// The pixel shape of an ellipse and the angle ranges of arcs and sectors,
// shared by the outline and the filled shapes so that they agree pixel for
// pixel.
#pragma once

#include <cmath>
#include <span>

#include "raster/small_buffer.h"

namespace pc::raster {

// Radii are taken as 0..kMaxRadius (negative ones as 0, larger ones as the
// maximum), which keeps the integer shape tests within 64 bits.
inline constexpr int kMaxRadius = 32767;
int ClampRadius(int r);

// The half-widths of the ellipse's rows: row centre.y +- dy (dy = 0..ry) holds
// the pixels centre.x - w[dy] .. centre.x + w[dy]. A pixel belongs to the
// ellipse when its centre lies within the ellipse of radii rx + 1/2, ry + 1/2,
// so a radius of 0 gives a one-pixel-wide line and both 0 a single pixel.
// Radii are clamped first. Ellipses of a screen's size keep their rows on the
// stack.
class EllipseHalfWidths {
 public:
  EllipseHalfWidths(int rx, int ry);

  std::span<const int> rows() const { return {rows_.data(), rows_.size()}; }

 private:
  SmallBuffer<int, 1024> rows_;
};

// The outline pixels of row dy, to the right of the centre: from.. to, where
// to = w[dy]. The row is whole (from -to) when from <= 0.
struct OutlineRow {
  int from;
  int to;
};
inline OutlineRow OutlineOfRow(std::span<const int> half_widths, int dy) {
  const auto row = static_cast<std::size_t>(dy);
  const int to = half_widths[row];
  // A pixel is on the outline when a 4-neighbour lies outside: at the row's
  // ends, and where the row further from the centre is narrower.
  const int outer = row + 1 < half_widths.size() ? half_widths[row + 1] : -1;
  return {outer + 1 < to ? outer + 1 : to, to};
}

// The counter-clockwise range of whole degrees from start to end: both taken
// modulo 360, end moved a turn on when it is not past start; equal angles,
// or a range of a full turn, give the whole circle.
class AngleRange {
 public:
  AngleRange(int start, int end);

  bool whole() const { return whole_; }
  int start() const { return start_; }
  int end() const { return end_; }  // start < end <= start + 360

  // Whether the direction (x, y), y pointing up, lies in the range, its
  // bounding directions included. The zero vector lies in every range.
  bool Contains(double x, double y) const;

 private:
  bool whole_ = false;
  int start_ = 0;
  int end_ = 0;
  double sx_ = 0, sy_ = 0;  // unit vector at start
  double ex_ = 0, ey_ = 0;  // unit vector at end
};

// The unit vector at a whole number of degrees, exact at the multiples of 90.
struct Direction {
  double x;
  double y;
};
Direction DirectionAt(int degrees);

inline bool AngleRange::Contains(double x, double y) const {
  if (whole_ || (x == 0 && y == 0)) return true;
  // Directions on a bound must count as inside despite rounding in the unit
  // vectors, hence a tolerance relative to the vector's length.
  const double tol = 1e-9 * (std::fabs(x) + std::fabs(y));
  const double after_start = sx_ * y - sy_ * x;  // > 0: counter-clockwise of start
  const double before_end = x * ey_ - y * ex_;   // > 0: clockwise of end
  if (end_ - start_ <= 180) return after_start >= -tol && before_end >= -tol;
  // More than half a turn: inside unless strictly within the gap end..start.
  return !(after_start < -tol && before_end < -tol);
}

}  // namespace pc::raster
