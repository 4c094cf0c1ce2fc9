// MomentKeys: which kept moments of earlier runs a run may go to: the run
// memory's copies of the video memory (machine/run_memory.h), which a ghost
// goes to, and the checkpoints of whole runs (timeline/checkpoints.h),
// which a seek resumes. What was kept at a moment holds what a run did up
// to it, which a run with other keys before it may not have done; so a kept
// moment serves a run only when that run has the keys of a run that passed
// it, as far as that run had taken them there. The player notes the keys of
// each run at each kept moment it passes, and the wait under way there if
// one was, and asks here for the moment a seek can go to.
//
// A run answers a wait that begins at or beyond its horizon as the
// recorder does: a moment kept while such a wait was left unanswered past
// that answer serves it not; one kept in the wait before the answer serves
// it, and the run resumed there takes the answer when it comes.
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
  // to and including `through`, in the wait that began at `waiting_since`
  // if one was under way (no key taken since it began).
  void Note(std::uint64_t id, Micros through, const RunKeys& keys,
            std::optional<Micros> waiting_since);
  // How a run goes on from a kept moment: with the keys, up to the moment,
  // of the run that passed it, then the answer to the wait under way there
  // where the run answers it after the moment.
  struct Served {
    const std::vector<TimedKey>* keys = nullptr;
    std::optional<TimedKey> answer;
  };
  // Whether a run with `keys` may go to the kept moment `id`.
  bool Serves(std::uint64_t id, const RunKeys& keys) const { return Serving(id, keys).has_value(); }
  // How a run with `keys` goes on from the kept moment `id`, as a run that
  // passed it and serves it did; none when none does.
  std::optional<Served> Serving(std::uint64_t id, const RunKeys& keys) const;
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
  struct Passed {
    std::vector<TimedKey> keys;  // up to `through`
    std::optional<Micros> waiting_since;
    friend bool operator==(const Passed&, const Passed&) = default;
  };
  struct Entry {
    Micros through = 0;
    // Each run that passed it.
    std::vector<Passed> runs;
  };
  std::unordered_map<std::uint64_t, Entry> keys_;
};

}  // namespace pc
