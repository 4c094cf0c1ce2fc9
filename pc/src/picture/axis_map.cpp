#include "picture/axis_map.h"

#include <algorithm>
#include <cstdint>

namespace pc {

AxisMap EvenAxis(int source, int output) {
  // In units of 1 / (source x output) of a source pixel: output pixel j
  // spans [j x source, (j + 1) x source), source pixel i [i x output,
  // (i + 1) x output).
  const std::int64_t n = source;
  const std::int64_t m = output;
  AxisMap map;
  map.taps.resize(static_cast<std::size_t>(output));
  for (std::int64_t j = 0; j < m; ++j) {
    const std::int64_t start = j * n;
    const std::int64_t end = start + n;
    const int first = static_cast<int>(start / m);
    const int last = static_cast<int>((end - 1) / m);
    AxisMap::Taps& t = map.taps[static_cast<std::size_t>(j)];
    t.first = first;
    t.count = last - first + 1;
    t.weight = static_cast<int>(map.weights.size());
    int total = 0;
    std::size_t largest = map.weights.size();
    for (int i = first; i <= last; ++i) {
      const std::int64_t covered = std::min(end, (i + 1) * m) - std::max(start, i * m);
      const int w = static_cast<int>((covered * AxisMap::kOne + n / 2) / n);
      if (largest == map.weights.size() || w > map.weights[largest]) largest = map.weights.size();
      map.weights.push_back(w);
      total += w;
    }
    // Rounding leftovers go to the largest share, so the weights sum to one.
    map.weights[largest] += AxisMap::kOne - total;
  }
  return map;
}

AxisMap NearestAxis(int source, int output) {
  AxisMap map;
  map.taps.resize(static_cast<std::size_t>(output));
  map.weights.assign(1, AxisMap::kOne);
  for (int j = 0; j < output; ++j) {
    const auto centre = (2LL * j + 1) * source / (2LL * output);
    map.taps[static_cast<std::size_t>(j)] = {static_cast<int>(centre), 1, 0};
  }
  return map;
}

}  // namespace pc
