#include "apart/run_processes.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

#include "apart/pidfd.h"

namespace pc {
namespace {

bool Ended(int pidfd) {
  pollfd p{pidfd, POLLIN, 0};
  return poll(&p, 1, 0) > 0;
}

// Reaps the process if it is this process's child and has ended; true when
// it is gone for this process either way (reaped here, or by its parent).
bool Reaped(const RunProcess& process) {
  if (!Ended(process.pidfd.get())) return false;
  siginfo_t info{};
  const int r = waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(process.pidfd.get()),
                       &info, WEXITED | WNOHANG);
  // Not a child (its parent ignores SIGCHLD and has reaped it), or reaped.
  return r != 0 || info.si_pid != 0;
}

}  // namespace

RunProcesses::RunProcesses() {
  prctl(PR_GET_CHILD_SUBREAPER, &subreaper_before_);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
}

RunProcesses::~RunProcesses() {
  EndAll();
  prctl(PR_SET_CHILD_SUBREAPER, subreaper_before_);
}

void RunProcesses::Hold(RunProcess process) {
  if (process.pidfd) held_.push_back(std::move(process));
}

void RunProcesses::Reap() {
  std::erase_if(held_, [](const RunProcess& p) { return Reaped(p); });
}

void RunProcesses::EndAll() {
  for (const RunProcess& p : held_) SignalPidfd(p.pidfd.get(), SIGKILL);
  // Once every one has ended, each whose parent ended before it has come
  // here: one pass then reaps them all. A kill takes milliseconds; the
  // limit only keeps a process the kernel cannot end from holding this
  // one.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (const RunProcess& p : held_) {
    pollfd wait{p.pidfd.get(), POLLIN, 0};
    while (std::chrono::steady_clock::now() < limit && poll(&wait, 1, 100) == 0) {
    }
  }
  for (const RunProcess& p : held_) Reaped(p);
  held_.clear();
}

std::optional<int> RunProcesses::EndingSignal(const RunProcess& process) {
  // Its sockets close as it ends, a moment before it has ended.
  pollfd ended{process.pidfd.get(), POLLIN, 0};
  if (poll(&ended, 1, 1000) <= 0) return std::nullopt;
  siginfo_t info{};
  if (waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(process.pidfd.get()), &info,
             WEXITED | WNOHANG | WNOWAIT) != 0) {
    return std::nullopt;
  }
  if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) return info.si_status;
  return std::nullopt;
}

}  // namespace pc
