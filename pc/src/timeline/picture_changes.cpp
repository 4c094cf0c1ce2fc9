#include "timeline/picture_changes.h"

#include <algorithm>

#include "timeline/value_codec.h"

namespace pc {

void PictureChanges::Follow(const RunKeys& keys) {
  const std::vector<TimedKey>& now = keys.keys();
  const auto [mine, theirs] = std::mismatch(
      keys_.begin(), keys_.end(), now.begin(), now.end(),
      [](const TimedKey& a, const TimedKey& b) { return a.t == b.t && a.key == b.key; });
  if (mine == keys_.end() && theirs == now.end()) return;
  // The first key that differs changes what is drawn after it.
  Micros differs = kNever;
  if (mine != keys_.end()) differs = mine->t;
  if (theirs != now.end()) differs = std::min(differs, theirs->t);
  ForgetFrom(differs);
  keys_ = now;
}

void PictureChanges::ForgetFrom(Micros t) {
  changes_.erase(std::lower_bound(changes_.begin(), changes_.end(), t), changes_.end());
  while (!known_.empty() && known_.back().from >= t) known_.pop_back();
  if (!known_.empty()) known_.back().to = std::min(known_.back().to, t - 1);
}

void PictureChanges::SawStart(Micros t) {
  Saw(t, t, true);
}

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
    known_.insert(at, {before, t});
  }
  if (!changed) return;
  const auto place = std::lower_bound(changes_.begin(), changes_.end(), t);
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

void PictureChanges::Encode(ByteWriter& out) const {
  out.Put<std::uint64_t>(known_.size());
  for (const Stretch& s : known_) {
    out.Put(s.from);
    out.Put(s.to);
  }
  out.Put<std::uint64_t>(changes_.size());
  for (const Micros t : changes_) out.Put(t);
  PutKeys(out, keys_);
}

bool PictureChanges::Decode(ByteReader& in) {
  PictureChanges got;
  const std::size_t stretches = in.Length(2 * sizeof(Micros));
  for (std::size_t i = 0; i < stretches && in.ok(); ++i) {
    const Stretch s{in.Get<Micros>(), in.Get<Micros>()};
    // In time order and apart.
    if (s.from < 0 || s.to < s.from || (!got.known_.empty() && s.from <= got.known_.back().to)) {
      return false;
    }
    got.known_.push_back(s);
  }
  const std::size_t changes = in.Length(sizeof(Micros));
  for (std::size_t i = 0; i < changes && in.ok(); ++i) {
    const auto t = in.Get<Micros>();
    // In time order, each in a stretch.
    if ((!got.changes_.empty() && t <= got.changes_.back()) || got.Holding(t) == nullptr) {
      return false;
    }
    got.changes_.push_back(t);
  }
  if (!GetKeys(in, got.keys_)) return false;
  *this = std::move(got);
  return true;
}

}  // namespace pc
