#include "apart/fork_checkpoints.h"

#include <signal.h>
#include <unistd.h>

#include "apart/frames.h"
#include "apart/pidfd.h"
#include "base/stop_signals.h"

namespace pc {

std::optional<std::vector<std::uint8_t>> ForkCheckpoints::Keep(std::uint64_t id) {
  // A checkpoint of the same name is replaced.
  Drop(id);
  SocketPair pair = MakeSocketPair();
  if (!pair.a) return std::nullopt;
  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    pair.a.Reset();
    return Frozen(std::move(pair.b));
  }
  pair.b.Reset();
  // The copy waits on its socket, which only this process has yet: it
  // cannot have ended, so its pid names it.
  const UniqueFd pidfd(OpenPidfd(pid));
  if (!pidfd) {
    kill(pid, SIGKILL);
    return std::nullopt;
  }
  ByteWriter out;
  out.Put<std::uint64_t>(id);
  out.Put<std::int64_t>(pid);
  const int fds[] = {pair.a.get(), pidfd.get()};
  link_.Tell(HostCall::kKeep, out.bytes(), fds);
  kept_.insert(id);
  return std::nullopt;
}

std::vector<std::uint8_t> ForkCheckpoints::Frozen(UniqueFd socket) {
  link_.Leave();
  // A stop is the window's process's to handle; one that came while this
  // waited is not passed on to a run resumed from it.
  sigset_t stops;
  sigemptyset(&stops);
  for (const int signal : kStopSignals) sigaddset(&stops, signal);
  sigset_t before;
  sigprocmask(SIG_BLOCK, &stops, &before);
  for (;;) {
    std::optional<Frame> frame = ReceiveFrame(socket.get());
    if (!frame) _exit(0);
    if (frame->kind != static_cast<std::uint8_t>(HostCall::kResume) || frame->fds.size() != 1) {
      continue;
    }
    // Here the checkpoint stays; the host socket the frame brought closes
    // with it (and, were the fork to fail, the window's process would see
    // the run it asked for never say hello).
    if (fork() != 0) continue;
    socket.Reset();
    sigprocmask(SIG_SETMASK, &before, nullptr);
    ByteReader in(frame->bytes);
    std::vector<std::uint8_t> knowledge = in.GetBytes();
    const std::vector<std::uint8_t> hello = link_.Join(std::move(frame->fds[0]));
    ByteReader ids(hello);
    kept_.clear();
    const std::size_t n = ids.Length(sizeof(std::uint64_t));
    for (std::size_t i = 0; i < n; ++i) kept_.insert(ids.Get<std::uint64_t>());
    return knowledge;
  }
}

bool ForkCheckpoints::Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) {
  if (!Kept(id)) return false;
  ByteWriter out;
  out.Put<std::uint64_t>(id);
  out.PutBytes(knowledge);
  const std::vector<std::uint8_t> reply = link_.Ask(HostCall::kResumeFrom, out.bytes());
  ByteReader in(reply);
  if (in.Get<std::uint8_t>() == 0) {
    // It could not be resumed, and will not be.
    kept_.erase(id);
    return false;
  }
  // The run goes on in the checkpoint's fork.
  _exit(0);
}

void ForkCheckpoints::Drop(std::uint64_t id) {
  if (kept_.erase(id) == 0) return;
  ByteWriter out;
  out.Put<std::uint64_t>(id);
  link_.Tell(HostCall::kDrop, out.bytes());
}

std::size_t ForkCheckpoints::bytes() const {
  return static_cast<std::size_t>(link_.page().kept_bytes.load(std::memory_order_relaxed));
}

}  // namespace pc
