/*
 * Keeps the marks sorted by time as runs report them, cuts them back when the run branches, and
 * turns the whole map into bytes and back. A known end and an open-until moment exclude each
 * other: learning an end clears the other, and Decode refuses bytes that hold both.
 */
#include "timeline/run_map.h"

#include <algorithm>

#include "timeline/value_codec.h"

namespace pc {

void RunMap::Learn(const RunMark& mark) {
  const auto at = std::lower_bound(marks_.begin(), marks_.end(), mark.t,
                                   [](const RunMark& m, Micros t) { return m.t < t; });
  // Marks of different kinds may share a time, so the whole group at this time is searched; a new
  // one goes in front of its group.
  for (auto i = at; i != marks_.end() && i->t == mark.t; ++i) {
    if (*i == mark) return;
  }
  marks_.insert(at, mark);
}

// A known end wins; otherwise the moment only grows: after 900, a call with 400 leaves 900.
void RunMap::LearnOpenUntil(Micros t) {
  if (!end_) open_until_ = std::max(open_until_.value_or(0), t);
}

// What lies exactly at t stays. An open-until moment past t is dropped, not cut back to t.
void RunMap::ForgetAfter(Micros t) {
  const auto later = std::upper_bound(marks_.begin(), marks_.end(), t,
                                      [](Micros at, const RunMark& m) { return at < m.t; });
  marks_.erase(later, marks_.end());
  if (end_ && end_->t > t) end_.reset();
  if (open_until_ && *open_until_ > t) open_until_.reset();
}

void RunMap::Encode(ByteWriter& out) const {
  out.Put<std::uint64_t>(marks_.size());
  for (const RunMark& mark : marks_) {
    out.Put(mark.t);
    out.Put<std::uint8_t>(static_cast<std::uint8_t>(mark.kind));
  }
  PutFlag(out, end_.has_value());
  if (end_) {
    out.Put(end_->t);
    out.Put<std::int32_t>(end_->exit_code);
  }
  PutTime(out, open_until_);
}

bool RunMap::Decode(ByteReader& in) {
  // Decoding fills a local map, so a failed return leaves this one untouched.
  RunMap map;
  const std::size_t n = in.Length(sizeof(Micros) + 1);
  for (std::size_t i = 0; i < n && in.ok(); ++i) {
    RunMark mark;
    mark.t = in.Get<Micros>();
    const auto kind = in.Get<std::uint8_t>();
    // Checked before the cast; this relies on kTextMode being the last enumerator.
    if (kind > static_cast<std::uint8_t>(RunMark::Kind::kTextMode)) return false;
    mark.kind = static_cast<RunMark::Kind>(kind);
    if (mark.t < 0 || (!map.marks_.empty() && mark.t < map.marks_.back().t)) return false;
    map.marks_.push_back(mark);
  }
  bool ends = false;
  if (!GetFlag(in, ends)) return false;
  if (ends) {
    const auto t = in.Get<Micros>();
    const auto code = in.Get<std::int32_t>();
    if (t < 0) return false;
    map.end_ = RunEnd{t, code};
  }
  if (!GetTime(in, map.open_until_) || (map.end_ && map.open_until_)) return false;
  *this = std::move(map);
  return true;
}

Micros KnownSpan(const RunMap& map) {
  if (map.end()) return map.end()->t;
  Micros known = map.open_until().value_or(0);
  if (!map.marks().empty()) known = std::max(known, map.marks().back().t);
  return known;
}

}  // namespace pc
