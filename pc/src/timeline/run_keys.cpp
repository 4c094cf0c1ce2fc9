/*
 * Keeps a run's keys in time order together with a horizon that no key may lie beyond. The other
 * methods find their place in the list through FirstAfter, which relies on that order.
 */
#include "timeline/run_keys.h"

#include <algorithm>

#include "timeline/value_codec.h"

namespace pc {

// Goes in behind keys of the same time, so those stay in the order they were added: with keys at
// 3, 5 and 8, another at 5 lands at index 2.
void RunKeys::Add(const TimedKey& key) {
  keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(FirstAfter(key.t)), key);
  Reach(key.t);
}

void RunKeys::Reach(Micros t) {
  horizon_ = std::max(horizon_, t);
}

// Keys at t itself stay. With a viewer's key at 10, an answer at 20, a viewer's key at 30 and
// horizon 40, BranchAt(10) returns 30 and leaves the key at 10 and horizon 10.
std::optional<Micros> RunKeys::BranchAt(Micros t) {
  const auto later = keys_.begin() + static_cast<std::ptrdiff_t>(FirstAfter(t));
  const auto viewers =
      std::find_if(later, keys_.end(), [](const TimedKey& k) { return !k.answer; });
  const std::optional<Micros> dropped =
      viewers == keys_.end() ? std::nullopt : std::optional<Micros>(viewers->t);
  keys_.erase(later, keys_.end());
  horizon_ = std::min(horizon_, t);
  return dropped;
}

// The keys up to and including `through` give way to `taken`, and later ones stay behind it.
// Nothing is sorted here, so `taken` must already fit in time order before them.
void RunKeys::Took(Micros through, std::span<const TimedKey> taken) {
  std::vector<TimedKey> keys(taken.begin(), taken.end());
  keys.insert(keys.end(), keys_.begin() + static_cast<std::ptrdiff_t>(FirstAfter(through)),
              keys_.end());
  keys_ = std::move(keys);
  horizon_ = std::max(horizon_, through);
}

void RunKeys::Encode(ByteWriter& out) const {
  PutKeys(out, keys_);
  out.Put(horizon_);
}

bool RunKeys::Decode(ByteReader& in) {
  std::vector<TimedKey> keys;
  if (!GetKeys(in, keys)) return false;
  const auto horizon = in.Get<Micros>();
  // Every key lies within the horizon.
  if (!in.ok() || (!keys.empty() && keys.back().t > horizon) || horizon < 0) return false;
  keys_ = std::move(keys);
  horizon_ = horizon;
  return true;
}

std::size_t RunKeys::FirstAfter(Micros t) const {
  return static_cast<std::size_t>(
      std::upper_bound(keys_.begin(), keys_.end(), t,
                       [](Micros at, const TimedKey& k) { return at < k.t; }) -
      keys_.begin());
}

}  // namespace pc
