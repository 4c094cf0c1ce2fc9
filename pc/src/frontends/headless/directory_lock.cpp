#include "frontends/headless/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "frontends/headless/recording_files.h"

namespace pc {
namespace {

// Tries to lock the lock file once the name is ours; other runs release it
// and remove the name meanwhile at most this many times before the lock is
// given up on.
constexpr int kTries = 16;

// "(process 4242)" from the lock file of the run that holds it, or "" when
// it says nothing readable.
std::string Holder(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  const std::string pid(text, static_cast<std::size_t>(n));
  if (pid.find_first_not_of("0123456789\n") != std::string::npos || pid[0] == '\n') return "";
  return " (process " + pid.substr(0, pid.find('\n')) + ")";
}

}  // namespace

Expected<std::unique_ptr<DirectoryLock>> DirectoryLock::Take(const OutputDirectory& dir) {
  const std::string refused = "cannot record into " + dir.path().string() + ": ";
  for (int i = 0; i < kTries; ++i) {
    const int fd = ::openat(dir.fd(), kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == ELOOP) {
      // A link put at the lock's name is replaced, never followed.
      ::unlinkat(dir.fd(), kLockName, 0);
      continue;
    }
    if (fd < 0) return Invalid(refused + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      const std::string holder = Holder(fd);
      ::close(fd);
      if (error == EWOULDBLOCK) {
        return Invalid(refused + "another recording into it is under way" + holder);
      }
      return Invalid(refused + "cannot lock it: " + std::strerror(error));
    }
    // The run that held the lock may have removed the file as it released
    // it: the lock holds only on the file the name still has.
    if (const std::optional<FileId> held = IdOf(fd); held && held == IdAt(dir.fd(), kLockName)) {
      // The process id is for the message of a run refused; without it
      // (a full disk) the lock holds all the same.
      const std::string pid = std::to_string(::getpid()) + "\n";
      if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
      return std::unique_ptr<DirectoryLock>(new DirectoryLock(dir, fd));
    }
    ::close(fd);
  }
  return Invalid(refused + "other runs keep taking it");
}

DirectoryLock::~DirectoryLock() {
  if (IdOf(fd_) == IdAt(dir_.fd(), kLockName)) ::unlinkat(dir_.fd(), kLockName, 0);
  ::close(fd_);
}

}  // namespace pc
