// RunKeys: the keys of a run, each with the virtual time it entered the key
// buffer, in time order. A run is its program and these keys: played again
// with them, the program does what it did, to the microsecond.
//
// The keys are known up to the run's horizon, the furthest moment this run
// has been played to. Before it, a moment without a key had none; beyond it
// nothing is decided yet: the viewer's keys or, when a player hurries
// ahead, the recorder's answer to a wait, Enter 1 s after the wait begins.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/byte_codec.h"
#include "clock/micros.h"
#include "keyboard/timed_key.h"

namespace pc {

class RunKeys {
 public:
  // A key at t, after those at t or before; the horizon reaches t.
  void Add(const TimedKey& key);
  // The run has been played to t.
  void Reach(Micros t);
  // A new branch at t: later keys are dropped and the horizon comes back to
  // t, so what comes next is decided anew. The time of the first of the
  // viewer's keys dropped, if one was.
  std::optional<Micros> BranchAt(Micros t);
  // The run took `taken` up to and including `through` (it goes on from a
  // state a run with those keys left there): they are its keys up to then.
  void Took(Micros through, std::span<const TimedKey> taken);

  Micros horizon() const { return horizon_; }
  const std::vector<TimedKey>& keys() const { return keys_; }
  // The index of the first key later than t.
  std::size_t FirstAfter(Micros t) const;

  void Encode(ByteWriter& out) const;
  // False when the bytes are not what Encode writes.
  bool Decode(ByteReader& in);

 private:
  std::vector<TimedKey> keys_;
  Micros horizon_ = 0;
};

}  // namespace pc
