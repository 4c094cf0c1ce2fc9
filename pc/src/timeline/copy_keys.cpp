#include "timeline/copy_keys.h"

#include <algorithm>
#include <unordered_set>

namespace pc {
namespace {

// Whether a run with `keys`, decided up to their horizon and answering waits
// beyond it, had the keys `before` before the moment t.
bool SameKeysBefore(Micros t, const std::vector<TimedKey>& before, const RunKeys& keys) {
  std::size_t i = 0;
  for (const TimedKey& k : keys.keys()) {
    if (k.t >= t) break;
    if (i == before.size() || !(before[i] == k)) return false;
    ++i;
  }
  // The copy's run had more keys: they must lie where this run only answers
  // waits, and be such answers.
  for (; i < before.size(); ++i) {
    if (before[i].t <= keys.horizon() || !before[i].answer) return false;
  }
  return true;
}

}  // namespace

void CopyKeys::Note(const RunMemory::CopyMark& copy, const RunKeys& keys) {
  std::vector<TimedKey> before(
      keys.keys().begin(),
      keys.keys().begin() + static_cast<std::ptrdiff_t>(keys.FirstAfter(copy.t - 1)));
  std::vector<std::vector<TimedKey>>& known = keys_[copy.id];
  if (std::find(known.begin(), known.end(), before) == known.end()) known.push_back(before);
}

std::optional<std::uint64_t> CopyKeys::Latest(std::span<const RunMemory::CopyMark> copies,
                                              Micros after, Micros t, const RunKeys& keys) {
  // The keys of copies the memory no longer has go.
  std::unordered_set<std::uint64_t> kept;
  for (const RunMemory::CopyMark& copy : copies) kept.insert(copy.id);
  std::erase_if(keys_, [&kept](const auto& entry) { return !kept.contains(entry.first); });

  for (std::size_t i = copies.size(); i-- > 0;) {
    const RunMemory::CopyMark& copy = copies[i];
    if (copy.t <= after) break;
    if (copy.t > t) continue;
    const auto known = keys_.find(copy.id);
    if (known == keys_.end()) continue;
    for (const std::vector<TimedKey>& before : known->second) {
      if (SameKeysBefore(copy.t, before, keys)) return copy.id;
    }
  }
  return std::nullopt;
}

}  // namespace pc
