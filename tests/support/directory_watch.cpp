/*
 * Turns inotify's byte stream into single named changes. Bytes read from the descriptor collect in
 * a buffer that outlives the call, and one event at a time is cut from its front. Waiting for a
 * set of names is a loop over those single events.
 */
#include "directory_watch.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

using Clock = std::chrono::steady_clock;

DirectoryWatch::DirectoryWatch(const std::string& dir) {
  fd_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (fd_ >= 0 && inotify_add_watch(fd_, dir.c_str(),
                                    IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0) {
    close(fd_);
    fd_ = -1;
  }
}

DirectoryWatch::~DirectoryWatch() {
  if (fd_ >= 0) close(fd_);
}

std::optional<DirectoryWatch::Event> DirectoryWatch::Next(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  // One read can bring several events, so the buffer is used up before polling again; an event
  // already there is returned even when the limit has passed.
  while (pending_.size() < sizeof(inotify_event)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p = {fd_, POLLIN, 0};
    if (left < 0 || poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) pending_.append(buffer, static_cast<std::size_t>(n));
  }
  inotify_event header;
  std::memcpy(&header, pending_.data(), sizeof header);
  // The kernel's length includes the NUL padding, so it finds the next header, while strnlen finds
  // the end of the name.
  const std::size_t size = sizeof header + header.len;
  // The name, padded with NULs to its length.
  const char* name = pending_.data() + sizeof header;
  Event event{header.mask & (IN_CREATE | IN_MOVED_TO) ? kCreated : kRemoved,
              std::string(name, strnlen(name, header.len))};
  pending_.erase(0, size);
  return event;
}

bool DirectoryWatch::WaitFor(Change change, std::set<std::string> names,
                             std::chrono::milliseconds limit) {
  const bool any = names.empty();
  // The deadline is fixed once, so unrelated changes don't extend the wait.
  const auto until = Clock::now() + limit;
  while (const std::optional<Event> e =
             Next(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()))) {
    if (e->change != change) continue;
    // A repeated change to a name already crossed off erases nothing and is passed over.
    if (any || (names.erase(e->name) > 0 && names.empty())) return true;
  }
  return false;
}
