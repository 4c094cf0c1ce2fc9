#include "frontends/headless/removable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pc {
namespace {

// The attributes of `name` in the directory open at `dir_fd` ("" for the
// directory itself) that the file system keeps, links not followed; none
// where they cannot be read.
std::optional<struct statx> Attributes(int dir_fd, const char* name) {
  struct statx info {};
  const int flags = AT_SYMLINK_NOFOLLOW | (*name == '\0' ? AT_EMPTY_PATH : 0);
  if (::statx(dir_fd, name, flags, STATX_UID | STATX_MODE, &info) != 0) return std::nullopt;
  return info;
}

bool Has(const struct statx& info, std::uint64_t attribute) {
  return (info.stx_attributes_mask & attribute) != 0 && (info.stx_attributes & attribute) != 0;
}

}  // namespace

Expected<Done> CheckRemovableIn(const OutputDirectory& dir) {
  const std::string refused = "cannot record into " + dir.path().string() + ": ";
  if (const std::optional<struct statx> info = Attributes(dir.fd(), "")) {
    if (Has(*info, STATX_ATTR_IMMUTABLE)) return Invalid(refused + "it is immutable");
    if (Has(*info, STATX_ATTR_APPEND)) {
      return Invalid(refused + "it is append-only, so no file made there could be removed");
    }
  }
  if (::faccessat(dir.fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) {
    return Invalid(refused + std::strerror(errno));
  }
  return Done{};
}

std::optional<std::string> WhyNotRemovable(const OutputDirectory& dir, const std::string& name) {
  const std::optional<struct statx> info = Attributes(dir.fd(), name.c_str());
  if (!info) return std::nullopt;  // gone already, or nothing to tell
  if (Has(*info, STATX_ATTR_IMMUTABLE)) return "it is immutable";
  if (Has(*info, STATX_ATTR_APPEND)) return "it is append-only";
  // In a sticky directory only the file's owner, the directory's or root
  // may remove a file.
  const std::optional<struct statx> folder = Attributes(dir.fd(), "");
  const uid_t user = ::geteuid();
  if (folder && (folder->stx_mode & S_ISVTX) != 0 && user != 0 && user != info->stx_uid &&
      user != folder->stx_uid) {
    return "it is another user's, in a directory where only a file's owner may remove it";
  }
  return std::nullopt;
}

}  // namespace pc
