// OutputDirectory: the directory a recording writes into, held open by its
// descriptor from the start of the run to its end. Every file of the
// recording is created, renamed and removed relative to that descriptor
// (openat, renameat, unlinkat), so that a directory renamed, or replaced by
// a link, while the run goes on never sends a file elsewhere: the files
// stay in the directory the run began in. A link given as the directory's
// path is followed once, as it is opened.
//
//   Expected<std::shared_ptr<OutputDirectory>> dir = OutputDirectory::Create("recordings/river");
//   OutputFile::Create(*dir, "trace.jsonl");    // output_file.h
//   (*dir)->RemoveCreated();                    // a refused run leaves nothing
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"
#include "frontends/headless/file_id.h"

namespace pc {

class OutputDirectory {
 public:
  // The directory at `path`, which must be there; an error with the reason.
  static Expected<std::shared_ptr<OutputDirectory>> Open(const std::filesystem::path& path);
  // The same, first creating the directory and the folders above it where
  // they are missing; when that fails, none of them is left.
  static Expected<std::shared_ptr<OutputDirectory>> Create(const std::filesystem::path& path);
  ~OutputDirectory();
  OutputDirectory(const OutputDirectory&) = delete;
  OutputDirectory& operator=(const OutputDirectory&) = delete;

  int fd() const { return fd_; }
  // The path of `name` in it, as the run names it in messages.
  std::filesystem::path PathOf(std::string_view name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

  // A name in the directory and what it holds, links not followed.
  struct Entry {
    std::string name;
    mode_t type;  // S_IFREG, S_IFDIR, S_IFLNK, ...
    FileId id;
  };
  // What is in it; an error with the reason when it cannot be read.
  Expected<std::vector<Entry>> Entries() const;

  // Removes the folders Create made, deepest first, those still empty.
  void RemoveCreated();

 private:
  OutputDirectory(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}

  std::filesystem::path path_;
  int fd_;
  std::vector<std::filesystem::path> created_;  // outermost first
};

}  // namespace pc
