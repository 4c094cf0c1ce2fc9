/*
 * Opens or creates a directory, holds a descriptor to it and lists its entries through that
 * descriptor. Create finds the missing folders, makes them from the outside in, then goes through
 * Open for the handle, which remembers the folders this call made. RemoveCreated later takes those
 * away again by path, while the destructor only closes the descriptor.
 */
#include "frontends/headless/output_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {
namespace {

namespace fs = std::filesystem;

Error CannotCreate(const fs::path& path, const std::string& why) {
  return Invalid("cannot create output directory " + path.string() + ": " + why);
}

// The folders of `path` that are missing, outermost first; an error when a
// folder on the way is not a directory or cannot be looked at.
Expected<std::vector<fs::path>> MissingFolders(const fs::path& path) {
  std::vector<fs::path> missing;
  // A trailing slash is dropped first, so "out/a/" starts at "out/a" and the folder is not listed
  // twice. With only "out" present, "out/a/b" gives {out/a, out/a/b}. A relative path ends when
  // its parent is empty.
  for (fs::path at = path.has_filename() ? path : path.parent_path(); !at.empty();
       at = at.parent_path()) {
    struct stat info {};
    if (::stat(at.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) break;
      if (at == path) return Invalid("output directory " + path.string() + " is not a directory");
      return CannotCreate(path, at.string() + " is not a directory");
    }
    if (errno != ENOENT) return CannotCreate(path, std::strerror(errno));
    missing.insert(missing.begin(), at);
    // The root is its own parent, so the loop would not end without this.
    if (at == at.parent_path()) break;
  }
  return missing;
}

}  // namespace

Expected<std::shared_ptr<OutputDirectory>> OutputDirectory::Open(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return Invalid("cannot open output directory " + path.string() + ": " + std::strerror(errno));
  return std::shared_ptr<OutputDirectory>(new OutputDirectory(path, fd));
}

Expected<std::shared_ptr<OutputDirectory>> OutputDirectory::Create(const fs::path& path) {
  const Expected<std::vector<fs::path>> missing = MissingFolders(path);
  if (!missing) return missing.error();
  std::vector<fs::path> created;
  const auto failed = [&created](const Error& error) {
    // Innermost first, since rmdir removes only empty folders.
    for (auto it = created.rbegin(); it != created.rend(); ++it) ::rmdir(it->c_str());
    return error;
  };
  for (const fs::path& folder : *missing) {
    if (::mkdir(folder.c_str(), 0777) == 0) {
      // Only folders made here are recorded; one that appeared since the check (EEXIST) is used
      // but not removed on failure.
      created.push_back(folder);
    } else if (errno != EEXIST) {
      return failed(CannotCreate(path, std::strerror(errno)));
    }
  }
  Expected<std::shared_ptr<OutputDirectory>> dir = Open(path);
  if (!dir) return failed(dir.error());
  (*dir)->created_ = std::move(created);
  return dir;
}

OutputDirectory::~OutputDirectory() {
  ::close(fd_);
}

Expected<std::vector<OutputDirectory::Entry>> OutputDirectory::Entries() const {
  const auto failed = [this] {
    return Invalid("cannot read the directory " + path_.string() + ": " + std::strerror(errno));
  };
  // A descriptor of its own: reading moves its position.
  const int listing = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return failed();
  DIR* stream = ::fdopendir(listing);
  if (stream == nullptr) {
    // The message is built before close, which may change errno.
    const Error error = failed();
    ::close(listing);
    return error;
  }
  std::vector<Entry> entries;
  int read_error = 0;
  for (;;) {
    // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
    // them apart.
    errno = 0;
    const dirent* e = ::readdir(stream);
    if (e == nullptr) {
      read_error = errno;
      break;
    }
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    // A name gone since it was listed is not there.
    if (::fstatat(fd_, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    entries.push_back({std::string(name), info.st_mode & S_IFMT, {info.st_dev, info.st_ino}});
  }
  ::closedir(stream);
  if (read_error != 0) {
    // closedir may have changed errno, which failed() reads.
    errno = read_error;
    return failed();
  }
  return entries;
}

void OutputDirectory::RemoveCreated() {
  // A folder that still has something in it stays, as do the folders around it.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) ::rmdir(it->c_str());
  created_.clear();
}

}  // namespace pc
