#include "picture/scan_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc {
namespace {

// Scan lines a picture of `height` lines was drawn with; 0 for none.
int DrawnLines(int height) {
  if (height == 200) return 400;
  if (height == 350) return 350;
  return 0;
}

// The integral of the light profile from 0 to u, u in scan lines.
double LightIntegral(double u, double depth) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  return u * (1 - depth / 2) - depth / 2 * std::sin(kTwoPi * u) / kTwoPi;
}

}  // namespace

std::vector<double> ScanLineLight(int picture_height, int output_height) {
  const int lines = DrawnLines(picture_height);
  if (lines == 0 || output_height <= 0) return {};
  const double rows_per_line = static_cast<double>(output_height) / lines;
  const double depth = kScanLineDepth * std::clamp(rows_per_line - 2, 0.0, 1.0);
  if (depth == 0) return {};
  // In scan lines, u; the gaps between lines, where the profile is darkest,
  // fall at whole u, set half a row down so that where a line is a whole
  // number of rows tall, one row is centred on each gap.
  std::vector<double> light(static_cast<std::size_t>(output_height));
  for (int y = 0; y < output_height; ++y) {
    const double top = (y - 0.5) / rows_per_line;
    const double bottom = (y + 0.5) / rows_per_line;
    light[static_cast<std::size_t>(y)] =
        (LightIntegral(bottom, depth) - LightIntegral(top, depth)) * rows_per_line;
  }
  return light;
}

std::vector<std::uint16_t> ScanLineGains(const std::vector<double>& light) {
  if (light.empty()) return {};
  double sum = 0;
  for (const double l : light) sum += l;
  const double mean = sum / static_cast<double>(light.size());
  std::vector<std::uint16_t> gains(light.size());
  for (std::size_t y = 0; y < light.size(); ++y) {
    gains[y] = static_cast<std::uint16_t>(std::lround(light[y] / mean * (1 << kGainShift)));
  }
  return gains;
}

}  // namespace pc
