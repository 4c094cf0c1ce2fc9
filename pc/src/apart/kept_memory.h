// What the checkpoints of a run apart hold that the live run does not
// share: the anonymous memory of all its processes, each page once (the sum
// of their proportional shares, Pss_Anon), less what the live run maps
// (Anonymous), from /proc/PID/smaps_rollup. A page a checkpoint still
// shares with the live run costs nothing; one the live run changed since
// costs its old copy, once however many checkpoints hold it. Pages all
// still share with the process they were all forked from count for less
// than they hold, by that process's share: the window's process forks
// before it has much of its own.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace pc {

struct MemoryRollup {
  std::uint64_t pss_anon = 0;   // bytes
  std::uint64_t anonymous = 0;  // bytes
};

// Nullopt when the process is gone or cannot be read.
std::optional<MemoryRollup> ReadMemoryRollup(pid_t pid);

// The figure kept up to date cheaply: reading a process's rollup walks its
// page tables (half a millisecond for 64 MB), so each Measure reads the
// live run's and only the next kPerMeasure checkpoints', in turn, and
// takes the others' as last read.
class KeptMemory {
 public:
  static constexpr std::size_t kPerMeasure = 4;

  // Zero without checkpoints, or when the live run cannot be read.
  std::uint64_t Measure(pid_t live, std::span<const pid_t> kept);

 private:
  std::map<pid_t, std::uint64_t> pss_anon_;  // each checkpoint's, as last read
  pid_t next_ = 0;                           // the checkpoint to read next, or after
};

}  // namespace pc
