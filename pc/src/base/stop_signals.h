// Stop signals: while a StopSignalGuard lives, SIGINT (Ctrl+C) and SIGTERM
// set a flag instead of ending the process, so that the frontend can ask the
// machine to end the program in order (the speaker silenced, the window
// closed, the files finished) with the signal's exit code (base/exit_codes.h):
// kExitInterrupted for SIGINT, kExitTerminated for SIGTERM.
#pragma once

#include <csignal>

namespace pc {

class StopSignalGuard {
 public:
  StopSignalGuard();
  ~StopSignalGuard();
  StopSignalGuard(const StopSignalGuard&) = delete;
  StopSignalGuard& operator=(const StopSignalGuard&) = delete;

  // The last stop signal that arrived while this guard lived, or 0.
  static int Received();

 private:
  struct sigaction previous_interrupt_ {};
  struct sigaction previous_terminate_ {};
};

// The exit code of a run the viewer stopped: ExitForSignal of the stop
// signal, or kExitInterrupted (as for Ctrl+C) when no signal came, the
// window was closed.
int StoppedExitCode();

}  // namespace pc
