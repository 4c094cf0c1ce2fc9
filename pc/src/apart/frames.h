// Frames over a unix stream socket, between the processes of a run apart
// (apart/run_apart.h): a kind, its bytes (base/byte_codec.h) and up to two
// descriptors passed along (SCM_RIGHTS). A frame is read whole or not at
// all: a socket closed or broken mid-frame reads as closed.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "apart/unique_fd.h"

namespace pc {

struct Frame {
  std::uint8_t kind = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<UniqueFd> fds;
};

// False when the other end has gone.
bool SendFrame(int socket, std::uint8_t kind, std::span<const std::uint8_t> bytes,
               std::span<const int> fds = {});
// Waits for the next frame; nullopt when the other end has gone.
std::optional<Frame> ReceiveFrame(int socket);

// A connected pair of unix stream sockets, closed on exec; both empty when
// none could be made.
struct SocketPair {
  UniqueFd a;
  UniqueFd b;
};
SocketPair MakeSocketPair();

}  // namespace pc
