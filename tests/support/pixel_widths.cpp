/*
 * Walks a line of brightness values, flipping the expected colour at each edge and recording the
 * distance from the previous edge.
 */
#include "pixel_widths.h"

#include <cmath>

namespace pc::test {

std::vector<double> MeasureWidths(const std::vector<int>& line) {
  std::vector<double> widths;
  if (line.empty()) return widths;
  bool light = line[0] >= 128;
  double start = 0;
  for (std::size_t x = 0; x < line.size(); ++x) {
    const int v = line[x];
    const int here = light ? 255 : 0;
    if (v == here) continue;
    // For 0, 0, 100, 255 the edge is at 2 + 155 / 255, about 2.61, giving widths of about 2.61 and
    // 1.39.
    double edge = static_cast<double>(x);
    // A grey pixel: the share of the colour before the edge lies before it.
    if (v != 255 - here) edge += (light ? v : 255 - v) / 255.0;
    widths.push_back(edge - start);
    start = edge;
    light = !light;
  }
  widths.push_back(static_cast<double>(line.size()) - start);
  return widths;
}

double WorstWidthError(const std::vector<double>& widths, double expected) {
  double worst = 0;
  for (const double width : widths) {
    if (std::abs(width - expected) > std::abs(worst)) worst = width - expected;
  }
  return worst;
}

}  // namespace pc::test
