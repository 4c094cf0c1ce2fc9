#include "base/install_layout.h"

#include <filesystem>
#include <optional>

#include "base/executable_directory.h"

namespace pc {

namespace {

namespace fs = std::filesystem;

// Relative to the prefix, as the build was configured.
constexpr const char* kBinDir = CARTOONS_INSTALL_BIN_DIR;
constexpr const char* kProgramDir = CARTOONS_INSTALL_PROGRAM_DIR;
constexpr const char* kDataDir = CARTOONS_INSTALL_DATA_DIR;

// `dir` less `tail` when it ends with those components, e.g. /usr for
// /usr/libexec/cartoons and libexec/cartoons.
std::optional<fs::path> StripTail(const fs::path& dir, const fs::path& tail) {
  auto d = dir.end();
  for (auto t = tail.end(); t != tail.begin();) {
    --t;
    if (d == dir.begin()) return std::nullopt;
    --d;
    if (*d != *t) return std::nullopt;
  }
  fs::path prefix;
  for (auto p = dir.begin(); p != d; ++p) prefix /= *p;
  return prefix;
}

// The prefix of the installed collection the running executable belongs to;
// none in a build tree.
std::optional<fs::path> InstalledPrefix() {
  const fs::path dir = fs::path(ExecutableDirectory()).lexically_normal();
  for (const char* own_dir : {kBinDir, kProgramDir}) {
    const std::optional<fs::path> prefix = StripTail(dir, fs::path(own_dir).lexically_normal());
    std::error_code ec;
    if (prefix && fs::is_directory(*prefix / kProgramDir, ec)) return prefix;
  }
  return std::nullopt;
}

std::string InstalledOrHere(const char* relative) {
  const std::optional<fs::path> prefix = InstalledPrefix();
  return prefix ? (*prefix / relative).string() : ExecutableDirectory();
}

}  // namespace

std::string ProgramDirectory() {
  return InstalledOrHere(kProgramDir);
}

std::string DataDirectory() {
  return InstalledOrHere(kDataDir);
}

}  // namespace pc
