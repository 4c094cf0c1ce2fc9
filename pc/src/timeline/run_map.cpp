#include "timeline/run_map.h"

#include <algorithm>

namespace pc {

void RunMap::Learn(const RunMark& mark) {
  const auto at = std::lower_bound(marks_.begin(), marks_.end(), mark.t,
                                   [](const RunMark& m, Micros t) { return m.t < t; });
  for (auto i = at; i != marks_.end() && i->t == mark.t; ++i) {
    if (*i == mark) return;
  }
  marks_.insert(at, mark);
}

void RunMap::LearnOpenUntil(Micros t) {
  if (!end_) open_until_ = std::max(open_until_.value_or(0), t);
}

void RunMap::ForgetAfter(Micros t) {
  const auto later = std::upper_bound(marks_.begin(), marks_.end(), t,
                                      [](Micros at, const RunMark& m) { return at < m.t; });
  marks_.erase(later, marks_.end());
  if (end_ && end_->t > t) end_.reset();
  if (open_until_ && *open_until_ > t) open_until_.reset();
}

Micros KnownSpan(const RunMap& map) {
  if (map.end()) return map.end()->t;
  Micros known = map.open_until().value_or(0);
  if (!map.marks().empty()) known = std::max(known, map.marks().back().t);
  return known;
}

}  // namespace pc
