// Span: the columns first..last of one row of pixels, the part of it that
// changed; empty when last < first.
#pragma once

#include <algorithm>

namespace pc {

struct Span {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
  friend bool operator==(const Span&, const Span&) = default;
};

// The smallest span holding both.
inline Span Union(Span a, Span b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

}  // namespace pc
