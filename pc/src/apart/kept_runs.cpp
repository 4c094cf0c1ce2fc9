/*
 * Holds a pid and a socket for each checkpoint id, and carries out the exchange that turns a
 * checkpoint into a new running process. Resume passes one end of a fresh socket pair through the
 * checkpoint's socket, waits for a hello on the other end, and answers it with the ids still held.
 */
#include "apart/kept_runs.h"

#include <poll.h>

#include "apart/frames.h"
#include "apart/host_calls.h"
#include "base/byte_codec.h"
#include "base/stop_signals.h"

namespace pc {

void KeptRuns::Keep(std::uint64_t id, pid_t pid, UniqueFd socket) {
  kept_[id] = {pid, std::move(socket)};
}

void KeptRuns::Drop(std::uint64_t id) {
  kept_.erase(id);
}

std::vector<std::uint64_t> KeptRuns::ids() const {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, kept] : kept_) ids.push_back(id);
  return ids;
}

std::vector<pid_t> KeptRuns::pids() const {
  std::vector<pid_t> pids;
  for (const auto& [id, kept] : kept_) pids.push_back(kept.pid);
  return pids;
}

std::optional<KeptRuns::Resumed> KeptRuns::Resume(std::uint64_t id,
                                                  std::span<const std::uint8_t> knowledge) {
  const auto kept = kept_.find(id);
  if (kept == kept_.end()) return std::nullopt;
  SocketPair host = MakeSocketPair();
  ByteWriter out;
  out.PutBytes(knowledge);
  const int fds[] = {host.b.get()};
  if (!host.a || !SendFrame(kept->second.socket.get(), static_cast<std::uint8_t>(HostCall::kResume),
                            out.bytes(), fds)) {
    kept_.erase(kept);
    return std::nullopt;
  }
  // This process's copy has to go as well: while it stayed open, host.a would not read as closed
  // and a failed fork would cost the whole wait.
  host.b.Reset();
  // The fork says hello at once; the checkpoint closes its copy of the
  // socket, so a fork that failed reads as the socket closing.
  pollfd hello_due{host.a.get(), POLLIN, 0};
  std::optional<Frame> hello;
  // The wait is cut into slices of 50 ms, at most 100 of them, so that a stop signal is noticed
  // between slices.
  for (int waited = 0; waited < kHelloWithinMs && StopSignalGuard::Received() == 0; waited += 50) {
    if (poll(&hello_due, 1, 50) > 0) {
      hello = ReceiveFrame(host.a.get());
      break;
    }
  }
  if (!hello || hello->kind != static_cast<std::uint8_t>(HostCall::kHello) ||
      hello->fds.size() != 1) {
    kept_.erase(kept);
    return std::nullopt;
  }
  ByteReader in(hello->bytes);
  RunProcess process{static_cast<pid_t>(in.Get<std::int64_t>()), std::move(hello->fds[0])};
  ByteWriter reply;
  // The entry resumed from is still in the map, so its own id is among those sent.
  const std::vector<std::uint64_t> kept_ids = ids();
  reply.Put<std::uint64_t>(kept_ids.size());
  for (const std::uint64_t kept_id : kept_ids) reply.Put(kept_id);
  if (!SendFrame(host.a.get(), static_cast<std::uint8_t>(HostCall::kReply), reply.bytes())) {
    return std::nullopt;
  }
  return Resumed{std::move(host.a), std::move(process)};
}

}  // namespace pc
