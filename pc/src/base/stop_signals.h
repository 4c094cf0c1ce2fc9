// Stop signals: while a StopSignalGuard lives, SIGINT (Ctrl+C), SIGTERM and
// SIGHUP set a flag instead of ending the process, so that the frontend can
// ask the machine to end the program in order (the speaker silenced, the
// window closed, the files finished) with the signal's exit code
// (base/exit_codes.h): kExitInterrupted, kExitTerminated, kExitHungUp.
//
// A program holds one guard from its start to its end (entry/), the stop
// signals blocked until then by the launcher that started it, so that a
// stop at any moment is seen; a frontend may hold guards of its own inside
// it, which share its flag. A SIGINT or SIGHUP ignored when the first guard
// is made stays ignored: the program runs in the background of a shell
// without job control, or under nohup. A call the signal interrupts (a
// write to a full pipe) goes on afterwards.
#pragma once

#include <csignal>
#include <iterator>

namespace pc {

inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Sets `handler` for each of kStopSignals, interrupted calls restarted, and
// keeps the actions found in `previous`; a SIGINT or SIGHUP found ignored
// stays ignored. RestoreStopSignals puts back what was found.
using StopSignalActions = struct sigaction[std::size(kStopSignals)];
void CatchStopSignals(void (*handler)(int), StopSignalActions& previous);
void RestoreStopSignals(const StopSignalActions& previous);

class StopSignalGuard {
 public:
  // Catches the stop signals and unblocks them.
  StopSignalGuard();
  ~StopSignalGuard();
  StopSignalGuard(const StopSignalGuard&) = delete;
  StopSignalGuard& operator=(const StopSignalGuard&) = delete;

  // The last stop signal that arrived while a guard lived, or 0.
  static int Received();
  // A stop that comes another way than by its signal, with the signal that
  // stands for it: SIGPIPE when standard output closed.
  static void Stop(int signal);

 private:
  StopSignalActions previous_{};
  sigset_t previous_mask_{};
};

// The exit code of a run the viewer stopped: ExitForSignal of the stop
// signal, or kExitInterrupted (as for Ctrl+C) when no signal came, the
// window was closed.
int StoppedExitCode();

// A write to a closed pipe, or past the file size limit, fails with its
// error (EPIPE, EFBIG) instead of ending the process, so that the recorder
// can say which file it was and finish the others.
void IgnoreWriteSignals();

}  // namespace pc
