#include "raster/ellipse_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pc::raster {

int ClampRadius(int r) {
  return std::clamp(r, 0, kMaxRadius);
}

EllipseHalfWidths::EllipseHalfWidths(int rx, int ry)
    : rows_(static_cast<std::size_t>(ClampRadius(ry)) + 1) {
  rx = ClampRadius(rx);
  ry = ClampRadius(ry);
  int* const data = rows_.data();
  // (x, y) is inside when (x / (rx + 1/2))^2 + (y / (ry + 1/2))^2 <= 1, that is
  // (2x)^2 B^2 <= A^2 (B^2 - (2y)^2) with A = 2rx + 1, B = 2ry + 1; every term
  // stays below 2^64 for radii up to kMaxRadius.
  const std::uint64_t a2 = static_cast<std::uint64_t>(2 * rx + 1) * (2 * rx + 1);
  const std::uint64_t b2 = static_cast<std::uint64_t>(2 * ry + 1) * (2 * ry + 1);
  // Both sides are stepped by differences: (2x)^2 B^2 falls by 4 B^2 (2x - 1)
  // as x steps down, A^2 (B^2 - (2y)^2) by 4 A^2 (2y + 1) as y steps up.
  std::uint64_t x = static_cast<std::uint64_t>(rx);
  std::uint64_t width_term = 4 * x * x * b2;
  std::uint64_t limit = a2 * b2;
  for (int dy = 0; dy <= ry; ++dy) {
    while (x > 0 && width_term > limit) {
      width_term -= 4 * b2 * (2 * x - 1);
      --x;
    }
    data[dy] = static_cast<int>(x);
    limit -= 4 * a2 * (2 * static_cast<std::uint64_t>(dy) + 1);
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

}  // namespace pc::raster
