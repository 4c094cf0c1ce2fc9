/*
 * Turns stop signals into one shared number that the run can poll. The outermost guard clears it
 * when made and again when destroyed; inner guards leave it alone. A guard's destructor puts back
 * the mask and actions its constructor found, so nested guards must end in the reverse order of
 * their making.
 */
#include "base/stop_signals.h"

#include <signal.h>

#include <atomic>

#include "base/exit_codes.h"

namespace pc {
namespace {

// Set by the handler on whichever thread takes the signal, read by the run.
std::atomic<int> received = 0;
// A handler may interrupt any instruction, so the flag must not depend on a lock the interrupted
// thread could hold.
static_assert(std::atomic<int>::is_always_lock_free);
int guards = 0;  // the guards alive, outermost first

extern "C" void OnStopSignal(int signal) {
  received = signal;
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

StopSignalGuard::StopSignalGuard() {
  // A signal caught for an earlier run is not this one's.
  if (guards++ == 0) received = 0;
  // The handler goes in before the unblocking, so a stop signal already pending sets the flag
  // instead of ending the process.
  CatchStopSignals(OnStopSignal, previous_);
  const sigset_t stop = StopSignalSet();
  sigprocmask(SIG_UNBLOCK, &stop, &previous_mask_);
}

StopSignalGuard::~StopSignalGuard() {
  sigprocmask(SIG_SETMASK, &previous_mask_, nullptr);
  RestoreStopSignals(previous_);
  if (--guards == 0) received = 0;
}

int StopSignalGuard::Received() {
  return received;
}

void StopSignalGuard::Stop(int signal) {
  received = signal;
}

void CatchStopSignals(void (*handler)(int), StopSignalActions& previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    const int signal = kStopSignals[i];
    sigaction(signal, nullptr, &previous[i]);
    // SIGTERM is left out: it gets the handler even when it was found ignored.
    const bool keep_ignored = signal == SIGINT || signal == SIGHUP;
    if (keep_ignored && previous[i].sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

void RestoreStopSignals(const StopSignalActions& previous) {
  for (std::size_t i = 0; i < std::size(kStopSignals); ++i) {
    sigaction(kStopSignals[i], &previous[i], nullptr);
  }
}

int StoppedExitCode() {
  // SIGTERM (15) gives 143; with no signal the result is 130, as for SIGINT (2).
  return received != 0 ? ExitForSignal(received) : kExitInterrupted;
}

void IgnoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace pc
