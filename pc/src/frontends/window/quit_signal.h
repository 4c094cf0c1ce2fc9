// Ctrl+C in the terminal: while a QuitSignalGuard lives, SIGINT sets a flag
// instead of killing the process, so the program is ended in order (the
// speaker silenced, the window closed, exit code 130).
#pragma once

#include <csignal>

namespace pc {

class QuitSignalGuard {
 public:
  QuitSignalGuard();
  ~QuitSignalGuard();
  QuitSignalGuard(const QuitSignalGuard&) = delete;
  QuitSignalGuard& operator=(const QuitSignalGuard&) = delete;

  // True once SIGINT arrived while a guard lived.
  static bool Signalled();

 private:
  struct sigaction previous_ {};
};

}  // namespace pc
