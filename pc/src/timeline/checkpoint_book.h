// CheckpointBook: the player's record of the checkpoints its runs kept
// (timeline/checkpoints.h): the moment of each, with the keys its run had
// taken by then, so that a seek resumes only one that serves the run's keys
// (timeline/moment_keys.h); when the next is due; and the budget they are
// kept within.
//
// A run that draws keeps one at a retrace every `every()` of virtual time,
// unless one that serves it lies within that spacing before. Past the
// budget (kMost of them, or kBudget bytes as the checkpoints count their
// own), every other one goes, evenly over the whole run and the earliest
// staying, and they come half as often from then on: the longest hurry
// after a resume doubles alike for every moment, rather than growing for
// the moments that were kept first. At a branch, those that serve no run
// with the run's keys go at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/byte_codec.h"
#include "timeline/moment_keys.h"
#include "timeline/run_keys.h"

namespace pc {

class CheckpointBook {
 public:
  // Drawing for real costs 1.2 to 1.7 ms of the host's time per virtual
  // second, so the hurry after a resume costs at most 5 to 7 ms at this
  // spacing, which leaves most of a retrace for the resume itself and the
  // picture.
  static constexpr Micros kEvery = 4 * kMicrosPerSecond;
  // At most this many at once: a checkpoint may be a process of its own,
  // waiting with a socket open. 512 at 4 s hold 34 minutes before the
  // first thinning.
  static constexpr std::size_t kMost = 512;
  // And at most this many bytes, as the checkpoints tell them.
  static constexpr std::size_t kBudget = std::size_t{256} << 20;

  // Whether a run with `keys` keeps one at retrace t.
  bool Due(Micros t, const RunKeys& keys) const;
  // The name of the next checkpoint, taken whether or not it is kept.
  std::uint64_t Name() { return next_id_++; }
  // The checkpoint `id` was kept at retrace t by a run with `keys`, which
  // had taken the keys up to t, in the wait that began at `waiting_since`
  // if one was under way.
  void Add(std::uint64_t id, Micros t, const RunKeys& keys, std::optional<Micros> waiting_since);
  // None could be kept at t: none is tried again within the spacing.
  void Missed(Micros t) { missed_ = t; }
  // The checkpoint `id` is gone (it could not be resumed).
  void Forget(std::uint64_t id);
  // Forgets those that serve no run with `keys`: the ones forgotten.
  std::vector<std::uint64_t> ForgetUnserved(const RunKeys& keys);
  // Whether the checkpoints, holding `bytes` in all, are past the budget.
  bool Over(std::size_t bytes) const { return kept_.size() > kMost || bytes > kBudget; }
  // Every other one goes and the next come half as often: the ones gone
  // (none when one is left).
  std::vector<std::uint64_t> Thin();

  // In time order.
  const std::vector<KeptMoment>& kept() const { return kept_; }
  const MomentKeys& keys() const { return keys_; }
  Micros every() const { return every_; }

  void Encode(ByteWriter& out) const;
  // False when the bytes are not what Encode writes.
  bool Decode(ByteReader& in);

 private:
  std::vector<KeptMoment> kept_;
  MomentKeys keys_;
  std::uint64_t next_id_ = 0;
  Micros every_ = kEvery;
  std::optional<Micros> missed_;  // this run's
};

}  // namespace pc
