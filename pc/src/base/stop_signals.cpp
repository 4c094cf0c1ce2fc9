#include "base/stop_signals.h"

#include "base/exit_codes.h"

namespace pc {
namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnStopSignal(int signal) {
  received = signal;
}

}  // namespace

StopSignalGuard::StopSignalGuard() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_interrupt_);
  sigaction(SIGTERM, &action, &previous_terminate_);
}

StopSignalGuard::~StopSignalGuard() {
  sigaction(SIGINT, &previous_interrupt_, nullptr);
  sigaction(SIGTERM, &previous_terminate_, nullptr);
  // A signal caught for this guard's run is not the next run's.
  received = 0;
}

int StopSignalGuard::Received() {
  return received;
}

int StoppedExitCode() {
  return received != 0 ? ExitForSignal(received) : kExitInterrupted;
}

}  // namespace pc
