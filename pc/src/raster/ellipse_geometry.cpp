#include "raster/ellipse_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pc::raster {

int ClampRadius(int r) {
  return std::clamp(r, 0, kMaxRadius);
}

EllipseHalfWidths::EllipseHalfWidths(int rx, int ry) {
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  size_ = static_cast<std::size_t>(ry) + 1;
  if (size_ <= local_.size()) {
    data_ = local_.data();
  } else {
    heap_.resize(size_);
    data_ = heap_.data();
  }
  // (x, y) is inside when (x / (rx + 1/2))^2 + (y / (ry + 1/2))^2 <= 1, that is
  // (2x)^2 B^2 <= A^2 (B^2 - (2y)^2) with A = 2rx + 1, B = 2ry + 1; every term
  // stays below 2^64 for radii up to kMaxRadius.
  const std::uint64_t a2 = static_cast<std::uint64_t>(2 * rx + 1) * (2 * rx + 1);
  const std::uint64_t b2 = static_cast<std::uint64_t>(2 * ry + 1) * (2 * ry + 1);
  std::uint64_t x = static_cast<std::uint64_t>(rx);
  for (int dy = 0; dy <= ry; ++dy) {
    const std::uint64_t y2 = 4 * static_cast<std::uint64_t>(dy) * dy;
    const std::uint64_t limit = a2 * (b2 - y2);
    while (x > 0 && 4 * x * x * b2 > limit) --x;
    data_[dy] = static_cast<int>(x);
  }
}

Direction DirectionAt(int degrees) {
  const int d = ((degrees % 360) + 360) % 360;
  switch (d) {
    case 0:
      return {1, 0};
    case 90:
      return {0, 1};
    case 180:
      return {-1, 0};
    case 270:
      return {0, -1};
    default:
      break;
  }
  const double rad = d * std::numbers::pi / 180.0;
  return {std::cos(rad), std::sin(rad)};
}

AngleRange::AngleRange(int start, int end) {
  start_ = ((start % 360) + 360) % 360;
  end_ = ((end % 360) + 360) % 360;
  if (end_ <= start_) end_ += 360;
  whole_ = start_ == end_ - 360;
  const Direction s = DirectionAt(start_);
  const Direction e = DirectionAt(end_);
  sx_ = s.x;
  sy_ = s.y;
  ex_ = e.x;
  ey_ = e.y;
}

bool AngleRange::Contains(double x, double y) const {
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
