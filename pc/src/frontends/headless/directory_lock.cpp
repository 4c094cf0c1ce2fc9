#include "frontends/headless/directory_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace pc {
namespace {

// " (process 4242)": the process that holds an flock on the directory open
// at `fd`, as /proc/locks lists it ("1: FLOCK ADVISORY WRITE 4242
// fd:00:1234 0 EOF"); "" where it is not listed.
std::string Holder(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return "";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, mode, pid, file;
    fields >> number >> kind;
    if (kind == "->") continue;  // a process waiting for the lock
    fields >> advisory >> mode >> pid >> file;
    unsigned major_number = 0, minor_number = 0;
    std::uintmax_t inode = 0;
    if (kind != "FLOCK" ||
        std::sscanf(file.c_str(), "%x:%x:%" SCNuMAX, &major_number, &minor_number, &inode) != 3) {
      continue;
    }
    if (major_number == major(info.st_dev) && minor_number == minor(info.st_dev) &&
        inode == info.st_ino && pid.find_first_not_of("0123456789") == std::string::npos) {
      return " (process " + pid + ")";
    }
  }
  return "";
}

}  // namespace

Expected<std::unique_ptr<DirectoryLock>> DirectoryLock::Take(const OutputDirectory& dir) {
  if (::flock(dir.fd(), LOCK_EX | LOCK_NB) == 0) {
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(dir));
  }
  const std::string refused = "cannot record into " + dir.path().string() + ": ";
  if (errno == EWOULDBLOCK) {
    return Invalid(refused + "another recording into it is under way" + Holder(dir.fd()));
  }
  return Invalid(refused + "cannot lock it: " + std::strerror(errno));
}

DirectoryLock::~DirectoryLock() {
  ::flock(dir_.fd(), LOCK_UN);
}

}  // namespace pc
