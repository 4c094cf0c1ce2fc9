/*
 * Carries frames over a stream socket, which keeps no message boundaries of its own. A frame is a
 * four-byte length in native byte order, one kind byte, then the body, with descriptors attached
 * to the first bytes sent. Both directions start with one sendmsg or recvmsg call, which handles
 * the descriptors, and finish short transfers with the plain loops WriteAll and ReadAll.
 */
#include "apart/frames.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace pc {
namespace {

// Sizes the control buffers of both sender and receiver, so the two agree on how many descriptors
// fit.
constexpr std::size_t kMaxFds = 2;
constexpr std::size_t kHeader = sizeof(std::uint32_t) + 1;
// Far above any frame the run sends (a picture goes through the shared
// mapping): a length beyond it is a broken stream.
constexpr std::uint32_t kMaxFrame = 256u << 20;

bool WriteAll(int socket, const std::uint8_t* at, std::size_t n) {
  while (n > 0) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE would by
    // default end the process.
    const ssize_t wrote = send(socket, at, n, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    at += wrote;
    n -= static_cast<std::size_t>(wrote);
  }
  return true;
}

bool ReadAll(int socket, std::uint8_t* at, std::size_t n) {
  while (n > 0) {
    const ssize_t got = recv(socket, at, n, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero means the peer closed the stream, so a frame cut short here fails as a read error does.
    if (got <= 0) return false;
    at += got;
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool SendFrame(int socket, std::uint8_t kind, std::span<const std::uint8_t> bytes,
               std::span<const int> fds) {
  std::uint8_t header[kHeader];
  const auto length = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(header, &length, sizeof length);
  header[sizeof length] = kind;
  iovec parts[2] = {{header, kHeader}, {const_cast<std::uint8_t*>(bytes.data()), bytes.size()}};
  msghdr message{};
  message.msg_iov = parts;
  message.msg_iovlen = bytes.empty() ? 1 : 2;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxFds)] = {};
  if (!fds.empty() && fds.size() <= kMaxFds) {
    message.msg_control = control;
    message.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    std::memcpy(CMSG_DATA(c), fds.data(), sizeof(int) * fds.size());
  }
  ssize_t sent;
  do {
    sent = sendmsg(socket, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return false;
  // The descriptors went with the first bytes; the rest follows plainly.
  std::size_t done = static_cast<std::size_t>(sent);
  // A short send may stop inside the header or the body. With a 10-byte body, 3 bytes sent leave 2
  // of the header and the whole body; 8 bytes sent leave no header and the last 7 of the body.
  if (done < kHeader && !WriteAll(socket, header + done, kHeader - done)) return false;
  const std::size_t body_done = done > kHeader ? done - kHeader : 0;
  return WriteAll(socket, bytes.data() + body_done, bytes.size() - body_done);
}

std::optional<Frame> ReceiveFrame(int socket) {
  std::uint8_t header[kHeader];
  iovec part = {header, kHeader};
  msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMaxFds)] = {};
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got;
  do {
    // Asks for the header only, so the body stays in the socket for ReadAll and the next frame is
    // not touched.
    got = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
  } while (got < 0 && errno == EINTR);
  Frame frame;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
    // The payload length gives the count: 8 bytes after the control header are two 4-byte
    // descriptors.
    const std::size_t n = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    for (std::size_t i = 0; i < n; ++i) {
      int fd;
      std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
      // Ownership is taken before any of the early returns below, so a frame that fails later does
      // not leak its descriptors.
      frame.fds.emplace_back(fd);
    }
  }
  if (got <= 0) return std::nullopt;
  const auto done = static_cast<std::size_t>(got);
  if (done < kHeader && !ReadAll(socket, header + done, kHeader - done)) return std::nullopt;
  std::uint32_t length;
  std::memcpy(&length, header, sizeof length);
  // Checked before the resize, so a corrupt length cannot cause a huge allocation.
  if (length > kMaxFrame) return std::nullopt;
  frame.kind = header[sizeof length];
  frame.bytes.resize(length);
  if (!ReadAll(socket, frame.bytes.data(), length)) return std::nullopt;
  return frame;
}

SocketPair MakeSocketPair() {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
  return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

}  // namespace pc
