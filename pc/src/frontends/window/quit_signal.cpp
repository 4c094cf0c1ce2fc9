/*
 * Routes SIGINT to a handler that only sets a flag, and restores the earlier handling when the
 * guard goes.
 */
#include "frontends/window/quit_signal.h"

namespace pc {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

}  // namespace

QuitSignalGuard::QuitSignalGuard() {
  // Cleared before the handler is installed, so an early SIGINT is not lost.
  interrupted = 0;
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
}

QuitSignalGuard::~QuitSignalGuard() {
  sigaction(SIGINT, &previous_, nullptr);
}

bool QuitSignalGuard::Signalled() {
  return interrupted != 0;
}

}  // namespace pc
