// Process descriptors: a handle on a process that no other process can come
// to stand for, as a pid can once the process is gone. Through the system
// calls themselves, for the C library's declarations of them are not
// usable from C++ everywhere.
#pragma once

#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace pc {

inline int OpenPidfd(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

inline int SignalPidfd(int pidfd, int signal) {
  return static_cast<int>(syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

}  // namespace pc
