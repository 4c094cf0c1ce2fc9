// FileId: which file a descriptor or a name holds (its device and inode), so
// that the recorder can tell whether a name still holds the file it wrote.
//
//   std::optional<FileId> written = IdOf(fd);
//   if (IdAt(dir_fd, "trace.jsonl") != written) ...  // the name holds another
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <optional>

namespace pc {

struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

// The file open at `fd`; none when it cannot be asked.
inline std::optional<FileId> IdOf(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

// What `name` in the directory open at `dir_fd` holds, a link itself rather
// than what it points to; none when nothing has the name.
inline std::optional<FileId> IdAt(int dir_fd, const char* name) {
  struct stat info {};
  if (::fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

}  // namespace pc
