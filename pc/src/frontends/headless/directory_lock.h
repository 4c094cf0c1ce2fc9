// DirectoryLock: one recording at a time in a directory. A run takes the
// lock on the file kLockName (recording_files.h) in its output directory
// before it touches anything there, or is refused at once, naming the run
// that holds it: the file holds that run's process id. The lock goes with
// its process, so a run that was killed never keeps the next one out; the
// file is removed when the lock is released.
//
//   Expected<std::unique_ptr<DirectoryLock>> lock = DirectoryLock::Take(dir);
//   if (!lock) return lock.error();  // "cannot record into D: ... (process 4242)"
#pragma once

#include <memory>
#include <optional>

#include "base/expected.h"
#include "frontends/headless/file_id.h"
#include "frontends/headless/output_directory.h"

namespace pc {

class DirectoryLock {
 public:
  // The lock of `dir`, which must outlive it; an error when another run
  // holds it or the lock file cannot be made.
  static Expected<std::unique_ptr<DirectoryLock>> Take(const OutputDirectory& dir);
  // Removes the lock file, then releases the lock.
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  // The lock file, which the recording keeps when it removes an earlier run.
  std::optional<FileId> id() const { return IdOf(fd_); }

 private:
  DirectoryLock(const OutputDirectory& dir, int fd) : dir_(dir), fd_(fd) {}

  const OutputDirectory& dir_;
  int fd_;
};

}  // namespace pc
