// MomentKeys: which kept moments of earlier runs a run may go to: the run
// memory's copies of the video memory (machine/run_memory.h), which a ghost
// goes to, and the checkpoints of whole runs (timeline/checkpoints.h),
// which a seek resumes. What was kept at a moment holds what a run did up
// to it, which a run with other keys before it may not have done; so a kept
// moment serves a run only when that run has the keys of a run that passed
// it, as far as that run had taken them there. The player notes the keys of
// each run at each kept moment it passes, and asks here for the moment a
// seek can go to.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "base/byte_codec.h"
#include "timeline/run_keys.h"

namespace pc {

// A kept moment: its name and its time.
struct KeptMoment {
  std::uint64_t id = 0;
  Micros t = 0;
  friend bool operator==(const KeptMoment&, const KeptMoment&) = default;
};

class MomentKeys {
 public:
  // A run with `keys` passed the kept moment `id`, having taken its keys up
  // to and including `through`.
  void Note(std::uint64_t id, Micros through, const RunKeys& keys);
  // Whether a run with `keys` may go to the kept moment `id`.
  bool Serves(std::uint64_t id, const RunKeys& keys) const { return Serving(id, keys) != nullptr; }
  // The keys, up to the moment, of a run that passed it and serves a run
  // with `keys`; null when none does.
  const std::vector<TimedKey>* Serving(std::uint64_t id, const RunKeys& keys) const;
  // The latest of `kept` (in time order) after `after` and at or before t
  // that serves a run with `keys`; none when there is no such moment.
  std::optional<std::uint64_t> Latest(std::span<const KeptMoment> kept, Micros after, Micros t,
                                      const RunKeys& keys) const;
  // The moments no longer kept are forgotten: all but `kept`.
  void KeepOnly(std::span<const KeptMoment> kept);
  void Forget(std::uint64_t id) { keys_.erase(id); }
  bool Knows(std::uint64_t id) const { return keys_.contains(id); }
  std::size_t size() const { return keys_.size(); }

  void Encode(ByteWriter& out) const;
  // False when the bytes are not what Encode writes.
  bool Decode(ByteReader& in);

 private:
  struct Entry {
    Micros through = 0;
    // The keys up to `through` of each run that passed it.
    std::vector<std::vector<TimedKey>> runs;
  };
  std::unordered_map<std::uint64_t, Entry> keys_;
};

}  // namespace pc
