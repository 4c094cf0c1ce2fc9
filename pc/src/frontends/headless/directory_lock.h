// DirectoryLock: one recording at a time in a directory. A run takes an
// exclusive flock on its output directory's own descriptor
// (output_directory.h) before it touches anything there, or is refused at
// once, naming the run that holds it (the process the system lists as the
// lock's holder). No name in the directory holds the lock: nothing is
// created or written for it, and no name removed, linked or put there lets
// a second run in while the first goes on. The lock goes with its process,
// so a run that was killed never keeps the next one out.
//
//   Expected<std::unique_ptr<DirectoryLock>> lock = DirectoryLock::Take(dir);
//   if (!lock) return lock.error();  // "cannot record into D: ... (process 4242)"
#pragma once

#include <memory>

#include "base/expected.h"
#include "frontends/headless/output_directory.h"

namespace pc {

class DirectoryLock {
 public:
  // The lock of `dir`, which must outlive it; an error when another run
  // holds it or it cannot be taken.
  static Expected<std::unique_ptr<DirectoryLock>> Take(const OutputDirectory& dir);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  explicit DirectoryLock(const OutputDirectory& dir) : dir_(dir) {}

  const OutputDirectory& dir_;
};

}  // namespace pc
