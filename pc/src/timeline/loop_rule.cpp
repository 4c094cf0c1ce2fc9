/*
 * Edits return changed copies of a Loop; the lookups give the moment to jump to, or none.
 */
#include "timeline/loop_rule.h"

namespace pc {

Loop Toggled(const Loop& loop) {
  return loop.Any() ? Loop{} : Loop{.whole = true};
}

Loop WithFrom(const Loop& loop, Micros t) {
  Loop set = loop;
  set.from = t;
  if (set.until && *set.until <= t) set.until.reset();
  return set;
}

Loop WithUntil(const Loop& loop, Micros t) {
  Loop set = loop;
  set.until = t;
  // At t = 0 both ends become 0, which Stretch rejects.
  if (!set.from || *set.from >= t) set.from = 0;
  return set;
}

std::optional<Micros> LoopBackAt(const Loop& loop, Micros before, Micros t) {
  // With an end at 5 s, going from 4 to 6 jumps; from 5 to 6 does not.
  if (!loop.Stretch() || before >= *loop.until || t < *loop.until) return std::nullopt;
  return loop.from;
}

std::optional<Micros> LoopAtEnd(const Loop& loop) {
  if (loop.Stretch()) return loop.from;
  if (loop.whole) return 0;
  return std::nullopt;
}

}  // namespace pc
