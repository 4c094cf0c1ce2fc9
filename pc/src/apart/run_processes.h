// RunProcesses: the window's process's hold on the processes of a run apart
// (the live run, the checkpoints, those told to end), each by a pidfd, so
// that a signal never reaches a process that merely took a pid they had.
// This process is their subreaper while it holds them: a process whose
// parent ends comes to it, and it reaps those that end. EndAll kills them
// all and waits until they are gone.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "apart/unique_fd.h"

namespace pc {

struct RunProcess {
  pid_t pid = 0;
  UniqueFd pidfd;
};

class RunProcesses {
 public:
  RunProcesses();
  ~RunProcesses();
  RunProcesses(const RunProcesses&) = delete;
  RunProcesses& operator=(const RunProcesses&) = delete;

  // A process of the run that is to end by itself, or be ended at the end.
  void Hold(RunProcess process);
  // Reaps those that ended, where they are this process's to reap.
  void Reap();
  // Kills every process held and waits for them to be gone.
  void EndAll();
  // How a process that is ending, this process's child, ended: the signal
  // that ended it, if one did; nullopt when it cannot be told (not a child,
  // or not ended within a second).
  static std::optional<int> EndingSignal(const RunProcess& process);

  const std::vector<RunProcess>& held() const { return held_; }

 private:
  std::vector<RunProcess> held_;
  int subreaper_before_ = 0;
};

}  // namespace pc
