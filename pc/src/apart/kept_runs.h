// KeptRuns: the window's process's side of the checkpoints of a run apart
// (apart/fork_checkpoints.h): the socket each kept process waits on, by
// its id. Dropping one closes its socket, and the process ends; resuming
// one hands it the knowledge and a new host socket, and waits for the run
// it forks to say hello.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "apart/run_processes.h"
#include "apart/unique_fd.h"

namespace pc {

class KeptRuns {
 public:
  // How long a checkpoint's fork has to say hello.
  static constexpr int kHelloWithinMs = 5000;

  void Keep(std::uint64_t id, pid_t pid, UniqueFd socket);
  void Drop(std::uint64_t id);
  std::vector<std::uint64_t> ids() const;
  std::vector<pid_t> pids() const;

  // The live run resumed from checkpoint `id`: its host socket and its
  // process; nullopt when it cannot be resumed (gone, or its fork did not
  // say hello), and it is then dropped.
  struct Resumed {
    UniqueFd socket;
    RunProcess process;
  };
  std::optional<Resumed> Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge);

 private:
  struct Kept {
    pid_t pid = 0;
    UniqueFd socket;
  };
  std::map<std::uint64_t, Kept> kept_;
};

}  // namespace pc
