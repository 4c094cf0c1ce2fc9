/*
 * Keeps two sorted lists, the stretches of time that were watched and the changes seen in them,
 * and answers step queries by binary search. Saw and SawStart grow both lists; Before, After and
 * KnownFrom first find the stretch around the moment through Holding, so a gap is never stepped
 * over. Follow belongs before the first Saw of a run with new keys, since it cuts off what the old
 * keys led to. Decode accepts only lists that keep the order the searches rely on.
 */
#include "timeline/picture_changes.h"

#include <algorithm>
#include <cstring>

#include "timeline/value_codec.h"

namespace pc {

void PictureChanges::Follow(const RunKeys& keys) {
  const std::vector<TimedKey>& now = keys.keys();
  // Only time and key count here; keys that differ in anything else are the same. When one list is
  // the start of the other, its end is the mismatch.
  const auto [mine, theirs] = std::mismatch(
      keys_.begin(), keys_.end(), now.begin(), now.end(),
      [](const TimedKey& a, const TimedKey& b) { return a.t == b.t && a.key == b.key; });
  if (mine == keys_.end() && theirs == now.end()) return;
  // The first key that differs changes what is drawn after it.
  Micros differs = kNever;
  if (mine != keys_.end()) differs = mine->t;
  // With keys at 1000 and 2000 before, and 1000, 1500 and 2000 now, the pair 2000 and 1500
  // differs, so all from 1500 on goes.
  if (theirs != now.end()) differs = std::min(differs, theirs->t);
  ForgetFrom(differs);
  keys_ = now;
}

void PictureChanges::ForgetFrom(Micros t) {
  changes_.erase(std::lower_bound(changes_.begin(), changes_.end(), t), changes_.end());
  while (!known_.empty() && known_.back().from >= t) known_.pop_back();
  // The last stretch left begins before t, so the cut can't turn it inside out: 0 to 100 cut at 50
  // becomes 0 to 49.
  if (!known_.empty()) known_.back().to = std::min(known_.back().to, t - 1);
}

void PictureChanges::SawStart(Micros t) {
  Saw(t, t, true);
}

// Both ends are inclusive, so sharing one retrace is enough to join: with 0 to 30 and 40 to 60
// known, Saw(30, 40) leaves the single stretch 0 to 60.
void PictureChanges::Saw(Micros before, Micros t, bool changed) {
  // Runs go forward: most often this extends the latest stretch.
  auto at = std::lower_bound(known_.begin(), known_.end(), before,
                             [](const Stretch& s, Micros b) { return s.to < b; });
  if (at != known_.end() && at->from <= t) {
    at->from = std::min(at->from, before);
    at->to = std::max(at->to, t);
    // Stretches it now reaches join it.
    auto next = at + 1;
    while (next != known_.end() && next->from <= at->to) {
      at->to = std::max(at->to, next->to);
      next = known_.erase(next);
      at = next - 1;
    }
  } else {
    // Everything earlier ends before `before` and `at` begins after t, so inserting here keeps the
    // order.
    known_.insert(at, {before, t});
  }
  if (!changed) return;
  const auto place = std::lower_bound(changes_.begin(), changes_.end(), t);
  // A replayed run reports the same change again; it is kept once.
  if (place == changes_.end() || *place != t) changes_.insert(place, t);
}

const PictureChanges::Stretch* PictureChanges::Holding(Micros t) const {
  const auto at = std::lower_bound(known_.begin(), known_.end(), t,
                                   [](const Stretch& s, Micros x) { return s.to < x; });
  return at != known_.end() && at->from <= t ? &*at : nullptr;
}

std::optional<Micros> PictureChanges::Before(Micros t) const {
  const Stretch* stretch = Holding(t);
  if (stretch == nullptr) return std::nullopt;
  const auto after = std::lower_bound(changes_.begin(), changes_.end(), t);
  // A change in an earlier stretch doesn't count, as the gap between may hide a later one.
  if (after == changes_.begin() || *(after - 1) < stretch->from) return std::nullopt;
  return *(after - 1);
}

std::optional<Micros> PictureChanges::After(Micros t) const {
  const Stretch* stretch = Holding(t);
  if (stretch == nullptr) return std::nullopt;
  const auto next = std::upper_bound(changes_.begin(), changes_.end(), t);
  if (next == changes_.end() || *next > stretch->to) return std::nullopt;
  return *next;
}

bool PictureChanges::IsChange(Micros t) const {
  return std::binary_search(changes_.begin(), changes_.end(), t);
}

Micros PictureChanges::KnownFrom(Micros t) const {
  const Stretch* stretch = Holding(t);
  return stretch != nullptr ? stretch->from : t;
}

// The stretches and the changes go as blocks of fixed-width times, as the
// byte codec writes each time: a long run has hundreds of thousands.
void PictureChanges::Encode(ByteWriter& out) const {
  // Padding would put bytes that are no time into the block.
  static_assert(sizeof(Stretch) == 2 * sizeof(Micros));
  out.PutBytes(
      {reinterpret_cast<const std::uint8_t*>(known_.data()), known_.size() * sizeof(Stretch)});
  out.PutBytes(
      {reinterpret_cast<const std::uint8_t*>(changes_.data()), changes_.size() * sizeof(Micros)});
  PutKeys(out, keys_);
}

namespace {

template <typename T>
bool GetBlock(ByteReader& in, std::vector<T>& values) {
  const std::vector<std::uint8_t> bytes = in.GetBytes();
  if (!in.ok() || bytes.size() % sizeof(T) != 0) return false;
  values.resize(bytes.size() / sizeof(T));
  // An empty vector's data() may be null, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(values.data(), bytes.data(), bytes.size());
  return true;
}

}  // namespace

// Fills a separate object, so a failure leaves this one as it was, though the reader has moved on.
bool PictureChanges::Decode(ByteReader& in) {
  PictureChanges got;
  if (!GetBlock(in, got.known_) || !GetBlock(in, got.changes_)) return false;
  // The stretches in time order and apart; the changes in time order, each
  // in a stretch.
  for (std::size_t i = 0; i < got.known_.size(); ++i) {
    const Stretch& s = got.known_[i];
    if (s.from < 0 || s.to < s.from || (i > 0 && s.from <= got.known_[i - 1].to)) return false;
  }
  // Changes ascend, so one pass over the stretches serves them all.
  auto stretch = got.known_.begin();
  for (std::size_t i = 0; i < got.changes_.size(); ++i) {
    const Micros t = got.changes_[i];
    if (i > 0 && t <= got.changes_[i - 1]) return false;
    while (stretch != got.known_.end() && stretch->to < t) ++stretch;
    if (stretch == got.known_.end() || stretch->from > t) return false;
  }
  if (!GetKeys(in, got.keys_)) return false;
  *this = std::move(got);
  return true;
}

}  // namespace pc
