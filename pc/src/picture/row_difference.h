// Where two rows of RGB pixels differ: the pixels from the first to the last
// that differ, found eight bytes at a time from either end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "picture/span.h"

namespace pc {

// The span of the `pixels` pixels (three bytes each) of rows a and b in
// which they differ; empty when they are the same.
inline Span ChangedPixels(const std::uint8_t* a, const std::uint8_t* b, int pixels) {
  const std::size_t size = static_cast<std::size_t>(pixels) * 3;
  if (std::memcmp(a, b, size) == 0) return {};
  std::size_t first = 0;
  for (std::uint64_t x, y; first + 8 <= size; first += 8) {
    std::memcpy(&x, a + first, 8);
    std::memcpy(&y, b + first, 8);
    if (x != y) break;
  }
  while (a[first] == b[first]) ++first;
  std::size_t end = size;
  for (std::uint64_t x, y; end >= 8; end -= 8) {
    std::memcpy(&x, a + end - 8, 8);
    std::memcpy(&y, b + end - 8, 8);
    if (x != y) break;
  }
  std::size_t last = end - 1;
  while (a[last] == b[last]) --last;
  return {static_cast<int>(first / 3), static_cast<int>(last / 3)};
}

}  // namespace pc
