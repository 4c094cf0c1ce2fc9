/*
 * Holds a time-sorted list of checkpoints beside a table of the keys their runs had taken, and the
 * two must name the same ids. Due reads both to decide whether a retrace needs a new checkpoint;
 * adding and removing change both together. Decode refuses bytes that break this pairing.
 */
#include "timeline/checkpoint_book.h"

#include <algorithm>

namespace pc {

bool CheckpointBook::Due(Micros t, const RunKeys& keys) const {
  // A retrace before the missed moment is not held back, so a run that went back in time can still
  // keep one there.
  if (missed_ && t >= *missed_ && t < *missed_ + every_) return false;
  auto at = std::upper_bound(kept_.begin(), kept_.end(), t,
                             [](Micros x, const KeptMoment& m) { return x < m.t; });
  // Walks back from the last checkpoint at or before t. The bound is strict: with a spacing of 4
  // s, one at 8 s no longer counts at 12 s.
  while (at != kept_.begin() && (at - 1)->t > t - every_) {
    --at;
    if (keys_.Serves(at->id, keys)) return false;
  }
  return true;
}

void CheckpointBook::Add(std::uint64_t id, Micros t, const RunKeys& keys,
                         std::optional<Micros> waiting_since) {
  const auto at = std::upper_bound(kept_.begin(), kept_.end(), t,
                                   [](Micros x, const KeptMoment& m) { return x < m.t; });
  kept_.insert(at, {id, t});
  keys_.Note(id, t, keys, waiting_since);
}

void CheckpointBook::Forget(std::uint64_t id) {
  std::erase_if(kept_, [id](const KeptMoment& m) { return m.id == id; });
  keys_.Forget(id);
}

std::vector<std::uint64_t> CheckpointBook::ForgetUnserved(const RunKeys& keys) {
  std::vector<std::uint64_t> gone;
  std::erase_if(kept_, [&](const KeptMoment& m) {
    if (keys_.Serves(m.id, keys)) return false;
    gone.push_back(m.id);
    return true;
  });
  keys_.KeepOnly(kept_);
  return gone;
}

std::vector<std::uint64_t> CheckpointBook::Thin() {
  std::vector<std::uint64_t> gone;
  if (kept_.size() < 2) return gone;
  std::size_t i = 0;
  std::erase_if(kept_, [&](const KeptMoment& m) {
    // Even positions stay: 0, 4, 8, 12, 16 s become 0, 8, 16 s, which matches the doubled spacing
    // below.
    if (i++ % 2 == 0) return false;
    gone.push_back(m.id);
    return true;
  });
  keys_.KeepOnly(kept_);
  every_ *= 2;
  return gone;
}

void CheckpointBook::Encode(ByteWriter& out) const {
  out.Put<std::uint64_t>(kept_.size());
  for (const KeptMoment& m : kept_) {
    out.Put(m.id);
    out.Put(m.t);
  }
  keys_.Encode(out);
  out.Put(next_id_);
  out.Put(every_);
}

bool CheckpointBook::Decode(ByteReader& in) {
  // Filled apart from this book, which stays as it was when any check fails.
  CheckpointBook book;
  const std::size_t n = in.Length(sizeof(std::uint64_t) + sizeof(Micros));
  for (std::size_t i = 0; i < n && in.ok(); ++i) {
    KeptMoment m;
    m.id = in.Get<std::uint64_t>();
    m.t = in.Get<Micros>();
    if (m.t < 0 || (!book.kept_.empty() && m.t < book.kept_.back().t)) return false;
    book.kept_.push_back(m);
  }
  if (!book.keys_.Decode(in)) return false;
  book.next_id_ = in.Get<std::uint64_t>();
  book.every_ = in.Get<Micros>();
  if (!in.ok() || book.every_ < kEvery || book.every_ % kEvery != 0) return false;
  // Each one named once, before the next name, with the keys of its run;
  // and the keys of no other.
  std::vector<std::uint64_t> ids;
  for (const KeptMoment& m : book.kept_) {
    if (m.id >= book.next_id_ || !book.keys_.Knows(m.id)) return false;
    ids.push_back(m.id);
  }
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) return false;
  // The ids are distinct and all known by now, so equal counts mean the table names no others.
  if (book.keys_.size() != ids.size()) return false;
  *this = std::move(book);
  return true;
}

}  // namespace pc
