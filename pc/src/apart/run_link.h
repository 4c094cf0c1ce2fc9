// RunLink: a run apart's end of its host socket (apart/frames.h), and the
// page it shares with the window's process (apart/shared_page.h). A socket
// that closes means the window's process has gone, or has no more use for
// this process: it ends at once, quietly, told by a signal (SIGRTMIN) even
// while it is busy elsewhere.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "apart/host_calls.h"
#include "apart/shared_page.h"
#include "apart/unique_fd.h"

namespace pc {

class RunLink {
 public:
  RunLink(UniqueFd socket, SharedPage& page);

  // Waits until the host is ready.
  void AwaitStart();
  // Whether the host's wall clock is the steady clock, read here without
  // asking (said at the start).
  bool steady_wall() const { return steady_wall_; }

  // A call and its answer's bytes.
  std::vector<std::uint8_t> Ask(HostCall call, std::span<const std::uint8_t> bytes = {},
                                std::span<const int> fds = {});
  void Tell(HostCall call, std::span<const std::uint8_t> bytes = {}, std::span<const int> fds = {});

  // For a checkpoint: the host socket goes, so that the window's process
  // sees the live run's end when it comes.
  void Leave();
  // For a run resumed from a checkpoint: its host socket from now on. Says
  // hello and returns the answer.
  std::vector<std::uint8_t> Join(UniqueFd socket);

  SharedPage& page() { return page_; }

 private:
  [[noreturn]] static void Gone();
  void Use(UniqueFd socket);

  UniqueFd socket_;
  SharedPage& page_;
  bool steady_wall_ = false;
};

// From now on a fault that ends this process (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS) is reported over the host socket in use
// before the process ends on it.
void ReportFaults();

}  // namespace pc
