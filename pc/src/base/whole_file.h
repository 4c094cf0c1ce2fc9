// ReadWholeFile: a file read whole, safely, whatever stands at its name: a
// link is not followed, a pipe or a device is never opened for reading nor
// waited on, and no more than a bound is ever read. The driver and font
// files and the courses the build recorded are read so.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/expected.h"

namespace pc {

// Closes the descriptor it holds when it goes.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(int fd) : fd_(fd) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The whole file: a missing error when nothing is there to read (no file,
// a directory, one that cannot be opened), an invalid one when what is there
// is not a regular file (a link is not followed; a pipe or a device is never
// waited on), cannot be read or holds more than `max_bytes` (no more than
// that is ever read).
inline Expected<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path,
                                                         std::size_t max_bytes) {
  // Not blocking: opening a pipe would wait for a writer for ever.
  const ReadOnlyFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.fd() < 0) {
    // A link (ELOOP), a socket (ENXIO): something that is not a file of ours.
    if (errno != ELOOP && errno != ENXIO) {
      return Missing("cannot open " + path + ": " + std::strerror(errno));
    }
    return Invalid(path + " is not a regular file");
  }
  struct stat info {};
  if (::fstat(file.fd(), &info) != 0) return Invalid("cannot read " + path);
  if (S_ISDIR(info.st_mode)) return Missing("no file " + path + " (a directory has its name)");
  if (!S_ISREG(info.st_mode)) return Invalid(path + " is not a regular file");
  std::vector<std::uint8_t> bytes(max_bytes + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(file.fd(), bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Invalid("cannot read " + path + ": " + std::strerror(errno));
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) {
    return Invalid(path + " is larger than " + std::to_string(max_bytes) + " bytes");
  }
  bytes.resize(got);
  return bytes;
}

}  // namespace pc
