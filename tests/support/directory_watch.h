// Watches a directory for names created in it (or moved into it) and
// removed from it, so that a fault test can act at a known moment of a run
// (inotify) instead of after a guessed delay.
//
//   DirectoryWatch watch(out);   // before the run starts
//   ASSERT_TRUE(watch.WaitFor(DirectoryWatch::kCreated, {".trace.jsonl.partial"}, seconds(10)));
//   child.Signal(SIGTERM);       // the run has begun writing
#pragma once

#include <chrono>
#include <optional>
#include <set>
#include <string>

class DirectoryWatch {
 public:
  enum Change { kCreated, kRemoved };
  struct Event {
    Change change;
    std::string name;
  };

  explicit DirectoryWatch(const std::string& dir);
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  bool ok() const { return fd_ >= 0; }
  // The next change, or nullopt when none comes within `limit`.
  std::optional<Event> Next(std::chrono::milliseconds limit);
  // Whether every one of `names` saw `change` within `limit`, in any order
  // (other changes are passed over); no names stand for any one name.
  bool WaitFor(Change change, std::set<std::string> names, std::chrono::milliseconds limit);

 private:
  int fd_ = -1;
  std::string pending_;  // events read and not yet taken
};
