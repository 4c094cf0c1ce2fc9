/*
 * Finds the desktop's pictures folder and stores a picture there as a PNG without replacing a
 * file. PicturesFolder tries the environment, then user-dirs.dirs through PicturesFolderIn, then
 * Pictures under the home folder. SavePicture encodes in memory first, so a picture that cannot be
 * encoded leaves nothing on disk.
 */
#include "frontends/window/saved_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "base/environment.h"
#include "png/png_writer.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Past this many pictures of one name and moment, something else is wrong.
constexpr int kMostOfOneName = 1000;

std::string Reason() {
  return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    // write may take only part of the bytes: the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

fs::path PicturesFolderIn(const std::string& user_dirs, const std::string& home) {
  std::istringstream lines(user_dirs);
  std::string line;
  fs::path found;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"";
  while (std::getline(lines, line)) {
    // The size test drops a line that is just the key with its opening quote: that one quote
    // passes both other tests, and the length taken below would wrap around.
    if (!line.starts_with(kKey) || !line.ends_with('"') || line.size() <= kKey.size()) continue;
    std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
    if (value.starts_with("$HOME")) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    // The search goes on after a match, so a later line replaces an earlier one; a relative path
    // is ignored.
    if (fs::path(value).is_absolute()) found = value;
  }
  return found;
}

fs::path PicturesFolder() {
  if (const fs::path set = Env("XDG_PICTURES_DIR"); set.is_absolute()) return set;
  const std::string home = Env("HOME");
  fs::path config = Env("XDG_CONFIG_HOME");
  if (!config.is_absolute() && !home.empty()) config = fs::path(home) / ".config";
  if (!config.empty()) {
    // Without this file the text stays empty and the home folder's Pictures is used.
    std::ifstream in(config / "user-dirs.dirs");
    std::stringstream text;
    text << in.rdbuf();
    if (fs::path set = PicturesFolderIn(text.str(), home); !set.empty()) return set;
  }
  return home.empty() ? fs::path() : fs::path(home) / "Pictures";
}

Expected<fs::path> SavePicture(const fs::path& folder, const std::string& stem,
                               const RgbImage& picture) {
  std::ostringstream png;
  if (Expected<Done> encoded = WritePng(picture, png); !encoded) return encoded.error();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Invalid("cannot create " + folder.string() + ": " + ec.message());
  // Written whole under a name of its own, then linked under the first free
  // name: a link never replaces a file.
  std::string temporary = (folder / ("." + stem + ".XXXXXX")).string();
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Invalid("cannot create a file in " + folder.string() + ": " + Reason());
  std::string failure;
  // mkostemp lets only the owner read the file, hence the wider mode. The fsync comes before the
  // link, so the final name is not given to data still unwritten.
  if (fchmod(fd, 0644) != 0 || !WriteAll(fd, png.str()) || fsync(fd) != 0) failure = Reason();
  if (close(fd) != 0 && failure.empty()) failure = Reason();
  fs::path saved;
  for (int n = 1; failure.empty() && saved.empty(); ++n) {
    if (n > kMostOfOneName) {
      failure = "too many pictures of that name";
      break;
    }
    // Gives stem.png, then stem-2.png, stem-3.png and so on; only a taken name leads to the next.
    const fs::path name =
        folder / (stem + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png");
    if (link(temporary.c_str(), name.c_str()) == 0) {
      saved = name;
    } else if (errno != EEXIST) {
      failure = Reason();
    }
  }
  // Done on success too: the saved name is a second link to the same data and keeps it.
  unlink(temporary.c_str());
  if (!failure.empty())
    return Invalid("cannot save the picture in " + folder.string() + ": " + failure);
  return saved;
}

}  // namespace pc
