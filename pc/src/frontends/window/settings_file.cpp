#include "frontends/window/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/environment.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Far more than the settings take: a larger file is not one of them.
constexpr std::size_t kMostBytes = 64 * 1024;
// Links followed from the settings file's name before it is given up on, as
// the system does.
constexpr int kMostLinks = 40;

constexpr const char* kNotSettings = "not a settings file";

// Call this before anything else that may change errno.
std::string Reason() {
  return std::strerror(errno);
}

// Creates the folders of `dir` that are missing, each for its owner alone.
Expected<Done> MakeFolders(const fs::path& dir) {
  std::error_code ec;
  // The recursion climbs until it meets a folder that exists or an empty path, then creates the
  // missing ones from the top down.
  if (dir.empty() || fs::is_directory(dir, ec)) return Done{};
  if (Expected<Done> parent = MakeFolders(dir.parent_path()); !parent) return parent;
  // EEXIST is accepted because another process may create the folder between the check and this
  // call.
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return Invalid("cannot create " + dir.string() + ": " + Reason());
  }
  return Done{};
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    // A signal before any byte was written is no failure; a short write just moves done forward.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file `path` leads to: itself, or where the link there leads (through
// every link on the way); an error when the links do not end.
Expected<fs::path> LinkedFile(const fs::path& path) {
  fs::path at = path;
  std::error_code ec;
  for (int i = 0; i < kMostLinks; ++i) {
    if (!fs::is_symlink(at, ec)) return at;
    const fs::path to = fs::read_symlink(at, ec);
    if (ec) return Invalid("cannot follow the link " + at.string() + ": " + ec.message());
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return Invalid("cannot write " + path.string() + ": " + std::strerror(ELOOP));
}

}  // namespace

fs::path SettingsFilePath() {
  fs::path config = Env("XDG_CONFIG_HOME");
  // A relative or unset value is passed over for HOME; with HOME empty too, the path returned is
  // empty.
  if (!config.is_absolute()) {
    const std::string home = Env("HOME");
    if (home.empty()) return {};
    config = fs::path(home) / ".config";
  }
  return config / "cartoons" / "window.conf";
}

Expected<RememberedSettings> ReadSettingsFile(const fs::path& path) {
  const Expected<std::string> text = ReadKeptFile(path);
  if (!text) return text.error();
  return ParseRememberedSettings(*text);
}

Expected<std::string> ReadKeptFile(const fs::path& path) {
  // Not blocking: opening a pipe would wait for a writer for ever.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // No file, or not even its folder.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return std::string();
  if (fd < 0 && errno == ENXIO) return Invalid(kNotSettings);  // a socket
  if (fd < 0) return Invalid("cannot read it: " + Reason());
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Invalid(kNotSettings);
  }
  std::string text(kMostBytes + 1, '\0');
  std::size_t got = 0;
  bool failed = false;
  while (got < text.size()) {
    const ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  const std::string why = failed ? Reason() : "";
  close(fd);
  if (failed) return Invalid("cannot read it: " + why);
  if (got > kMostBytes) return Invalid("it is larger than settings can be");
  text.resize(got);
  return text;
}

Expected<Done> WriteSettingsFile(const fs::path& path, const RememberedSettings& settings) {
  return WriteKeptFile(path, FormatRememberedSettings(settings));
}

Expected<Done> WriteKeptFile(const fs::path& path, const std::string& text) {
  if (Expected<Done> folders = MakeFolders(path.parent_path()); !folders) return folders;
  const Expected<fs::path> written = LinkedFile(path);
  if (!written) return written.error();
  const fs::path folder = written->parent_path();
  // A new file of a name no one else has, beside the final one.
  std::string temporary = (folder / ("." + written->filename().string() + ".XXXXXX")).string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Invalid("cannot create a file in " + folder.string() + ": " + Reason());
  std::string failure;
  struct stat kept {};
  if (stat(written->c_str(), &kept) == 0 && fchmod(fd, kept.st_mode & 07777) != 0) {
    failure = Reason();
  }
  if (failure.empty() && (!WriteAll(fd, text) || fsync(fd) != 0)) {
    failure = Reason();
  }
  if (close(fd) != 0 && failure.empty()) failure = Reason();
  if (failure.empty() && rename(temporary.c_str(), written->c_str()) != 0) failure = Reason();
  if (!failure.empty()) {
    unlink(temporary.c_str());
    return Invalid("cannot write " + written->string() + ": " + failure);
  }
  return Done{};
}

}  // namespace pc
