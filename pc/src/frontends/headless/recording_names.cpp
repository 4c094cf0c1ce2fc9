#include "frontends/headless/recording_names.h"

#include <cstdio>

namespace pc {
namespace {

namespace fs = std::filesystem;

// Whether `name` is a picture written per wait or per shot: "wait-3.png",
// "shot-2500.png", "shot-2500.250.png".
bool IsNumberedPicture(std::string_view name) {
  std::size_t i = 5;
  const auto skip_digits = [&] {
    const std::size_t start = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return i > start;
  };
  const bool wait = name.starts_with("wait-");
  if (!wait && !name.starts_with("shot-")) return false;
  if (!skip_digits()) return false;
  if (name.substr(i) == ".png") return true;
  if (wait || i >= name.size() || name[i] != '.') return false;
  ++i;
  return skip_digits() && name.substr(i) == ".png";
}

bool IsFinalName(std::string_view name) {
  for (const RecordingFile& file : kEveryRecordingFiles) {
    if (!file.numbered && name == file.name) return true;
  }
  for (const RecordingExport& row : kExports) {
    if (name == row.file) return true;
  }
  return IsNumberedPicture(name);
}

}  // namespace

std::string WaitPictureName(int wait) {
  return "wait-" + std::to_string(wait) + ".png";
}

std::string ShotName(Micros t) {
  std::string name = "shot-" + std::to_string(t / kMicrosPerMilli);
  if (const Micros us = t % kMicrosPerMilli; us != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(us));
    name += fraction;
  }
  return name + ".png";
}

bool IsRecordingName(std::string_view name) {
  constexpr std::string_view kPrefix = ".", kSuffix = ".partial";
  if (name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
      name.ends_with(kSuffix)) {
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  }
  return IsFinalName(name);
}

Expected<Done> RemoveEarlierRecording(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (!IsRecordingName(path.filename().string())) continue;
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
    fs::remove(path, ec);
    if (ec) {
      return Invalid("cannot remove " + path.string() + " of an earlier run: " + ec.message());
    }
  }
  if (ec) return Invalid("cannot read the directory " + dir.string() + ": " + ec.message());
  return Done{};
}

}  // namespace pc
