// CopyKeys: which of the run memory's copies of the video memory
// (machine/run_memory.h) a run may go to as a ghost. A copy holds what a
// run drew up to its moment, which is what a run with other keys before
// that moment may not have drawn; so a copy serves a run only when that run
// has the keys of a run that passed it, up to its moment. The player notes
// the keys of each run at each copy it passes, and asks here for the copy a
// seek can ghost to.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "machine/run_memory.h"
#include "timeline/run_keys.h"

namespace pc {

class CopyKeys {
 public:
  // A run with `keys` passed the copy `copy`.
  void Note(const RunMemory::CopyMark& copy, const RunKeys& keys);
  // The latest of `copies` after `after` and at or before t that a run with
  // `keys` passes; none when there is no such copy.
  std::optional<std::uint64_t> Latest(std::span<const RunMemory::CopyMark> copies, Micros after,
                                      Micros t, const RunKeys& keys);

 private:
  // For each copy, the keys before its moment of each run that passed it.
  std::unordered_map<std::uint64_t, std::vector<std::vector<TimedKey>>> keys_;
};

}  // namespace pc
