#include "apart/run_link.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <iterator>

#include "apart/frames.h"
#include "apart/pidfd.h"

namespace pc {
namespace {

// The host socket the fault handler reports on, -1 for none.
std::atomic<int> report_socket = -1;
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

extern "C" void OnFault(int signal) {
  // A frame made by hand: only what a signal handler may call.
  std::uint8_t frame[5 + sizeof(std::int32_t)] = {sizeof(std::int32_t), 0, 0, 0,
                                                  static_cast<std::uint8_t>(HostCall::kCrashed)};
  const std::int32_t value = signal;
  std::memcpy(frame + 5, &value, sizeof value);
  if (const int socket = report_socket.load(); socket >= 0) {
    [[maybe_unused]] const ssize_t sent = send(socket, frame, sizeof frame, MSG_NOSIGNAL);
  }
  // The action is the default again (SA_RESETHAND): the signal, raised
  // again, ends the process as it would have.
  raise(signal);
}

extern "C" void OnHostSocket(int, siginfo_t* info, void*) {
  if (info->si_code == POLL_HUP) _exit(0);
}

}  // namespace

RunLink::RunLink(UniqueFd socket, SharedPage& page) : page_(page) {
  struct sigaction action {};
  action.sa_sigaction = OnHostSocket;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGRTMIN, &action, nullptr);
  Use(std::move(socket));
}

void RunLink::Use(UniqueFd socket) {
  socket_ = std::move(socket);
  report_socket = socket_.get();
  // The window's process closing its end ends this process at once, even
  // one busy in a loop that never comes back to the host.
  fcntl(socket_.get(), F_SETOWN, getpid());
  fcntl(socket_.get(), F_SETSIG, SIGRTMIN);
  fcntl(socket_.get(), F_SETFL, fcntl(socket_.get(), F_GETFL) | O_ASYNC);
}

void RunLink::Gone() {
  _exit(0);
}

void RunLink::AwaitStart() {
  std::optional<Frame> start = ReceiveFrame(socket_.get());
  if (!start || start->kind != static_cast<std::uint8_t>(HostCall::kStart)) Gone();
  ByteReader in(start->bytes);
  steady_wall_ = in.Get<std::uint8_t>() != 0;
}

std::vector<std::uint8_t> RunLink::Ask(HostCall call, std::span<const std::uint8_t> bytes,
                                       std::span<const int> fds) {
  Tell(call, bytes, fds);
  std::optional<Frame> reply = ReceiveFrame(socket_.get());
  if (!reply || reply->kind != static_cast<std::uint8_t>(HostCall::kReply)) Gone();
  return std::move(reply->bytes);
}

void RunLink::Tell(HostCall call, std::span<const std::uint8_t> bytes, std::span<const int> fds) {
  if (!SendFrame(socket_.get(), static_cast<std::uint8_t>(call), bytes, fds)) Gone();
}

void RunLink::Leave() {
  report_socket = -1;
  socket_.Reset();
}

std::vector<std::uint8_t> RunLink::Join(UniqueFd socket) {
  Use(std::move(socket));
  const UniqueFd self(OpenPidfd(getpid()));
  ByteWriter out;
  out.Put<std::int64_t>(getpid());
  const int fds[] = {self.get()};
  return Ask(HostCall::kHello, out.bytes(),
             self ? std::span<const int>(fds) : std::span<const int>{});
}

void ReportFaults() {
  // Room to report a stack that overflowed.
  static std::uint8_t alternate[64 * 1024];
  stack_t stack{};
  stack.ss_sp = alternate;
  stack.ss_size = sizeof alternate;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFault;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (const int fault : kFaults) sigaction(fault, &action, nullptr);
}

}  // namespace pc
