/*
 * Builds the names of numbered pictures and recognises a recording's files by name, so that an
 * earlier run's can be found and removed. Removal goes by whether a name fits a recording under
 * any options; a directory is in the way only if its name is one that a run with the given options
 * counts as its own. Both tests see through temporary names. The two checks remove nothing
 * themselves, and the removal lists the directory afresh.
 */
#include "frontends/headless/recording_names.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frontends/headless/removable.h"

namespace pc {
namespace {

// Whether `name` is a picture written per wait or per shot: "wait-3.png",
// "shot-2500.png", "shot-2500.250.png".
bool IsNumberedPicture(std::string_view name) {
  // Both prefixes are five characters long. The index is used only once one has matched, which
  // keeps each substr within the name.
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
  // Only a shot may have a second group of digits: "shot-2500.250.png" goes on past its first dot,
  // "wait-3.1.png" is refused here.
  if (wait || i >= name.size() || name[i] != '.') return false;
  ++i;
  return skip_digits() && name.substr(i) == ".png";
}

bool IsWaitPicture(std::string_view name) {
  return name.starts_with("wait-") && IsNumberedPicture(name);
}

// Whether `name` is one of every run's files, not numbered.
bool IsEveryRunsName(std::string_view name) {
  // A numbered row holds a pattern such as "wait-N.png", not a real name, so it is passed over.
  return std::any_of(
      std::begin(kEveryRecordingFiles), std::end(kEveryRecordingFiles),
      [name](const RecordingFile& file) { return !file.numbered && name == file.name; });
}

bool IsFinalName(std::string_view name) {
  if (IsEveryRunsName(name)) return true;
  for (const RecordingExport& row : kExports) {
    if (name == row.file || (row.also_file != nullptr && name == row.also_file)) return true;
  }
  return IsNumberedPicture(name);
}

// "trace.jsonl" for its temporary name ".trace.jsonl.partial"; any other
// name as it is.
std::string_view WithoutTemporaryMarks(std::string_view name) {
  constexpr std::string_view kPrefix = ".", kSuffix = ".partial";
  // At least one character must lie between the marks: ".partial" alone matches both, and the
  // length below would wrap. ".trace.jsonl.partial" gives 20 - 1 - 8 = 11 characters.
  if (name.size() > kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
      name.ends_with(kSuffix)) {
    return name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  }
  return name;
}

// Whether a run with `options` writes a file of this name, or of which this
// is the temporary name.
bool RunWrites(std::string_view name, const HeadlessOptions& options) {
  name = WithoutTemporaryMarks(name);
  // The options do not tell how often a run will wait, so any wait number counts; a shot must
  // match a requested time.
  if (IsEveryRunsName(name) || IsWaitPicture(name)) return true;
  return std::any_of(options.shots.begin(), options.shots.end(),
                     [name](Micros t) { return name == ShotName(t); }) ||
         std::any_of(options.exports.begin(), options.exports.end(),
                     [name](const ExportRequest& e) {
                       return name == e.row->file ||
                              (e.row->also_file != nullptr && name == e.row->also_file);
                     });
}

// The names of an earlier run's files in `dir` (files and links under a
// recording's names), sorted, but for the files in `keep`.
Expected<std::vector<std::string>> EarlierRecording(
    const OutputDirectory& dir, const std::vector<std::optional<FileId>>& keep) {
  const Expected<std::vector<OutputDirectory::Entry>> entries = dir.Entries();
  if (!entries) return entries.error();
  std::vector<std::string> names;
  for (const OutputDirectory::Entry& e : *entries) {
    if (!IsFinalName(WithoutTemporaryMarks(e.name)) || (e.type != S_IFREG && e.type != S_IFLNK)) {
      continue;
    }
    // Kept files are matched by id, not by name, so one stays whatever recording name it has.
    if (std::find(keep.begin(), keep.end(), e.id) == keep.end()) names.push_back(e.name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string CannotRemove(const OutputDirectory& dir, const std::string& name,
                         const std::string& why) {
  return "cannot remove " + dir.PathOf(name).string() + " of an earlier run: " + why;
}

// "a, b, c"
std::string Listed(std::vector<std::string>::const_iterator begin,
                   std::vector<std::string>::const_iterator end) {
  std::string text;
  for (auto it = begin; it != end; ++it) text += (it == begin ? "" : ", ") + *it;
  return text;
}

}  // namespace

std::string WaitPictureName(int wait) {
  return "wait-" + std::to_string(wait) + ".png";
}

std::string ShotName(Micros t) {
  std::string name = "shot-" + std::to_string(t / kMicrosPerMilli);
  // 2500250 us gives "shot-2500.250.png" and 2500000 us "shot-2500.png". The zeros matter: 7 us
  // over is ".007", not ".7".
  if (const Micros us = t % kMicrosPerMilli; us != 0) {
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(us));
    name += fraction;
  }
  return name + ".png";
}

Expected<Done> CheckNoDirectoryInTheWay(const OutputDirectory& dir,
                                        const HeadlessOptions& options) {
  const Expected<std::vector<OutputDirectory::Entry>> entries = dir.Entries();
  if (!entries) return entries.error();
  for (const OutputDirectory::Entry& e : *entries) {
    if (e.type == S_IFDIR && RunWrites(e.name, options)) {
      return Invalid(dir.PathOf(e.name).string() + " is a directory");
    }
  }
  return Done{};
}

Expected<Done> CheckEarlierRecordingRemovable(const OutputDirectory& dir) {
  // Nothing is kept here, so even a file that the removal would later be told to keep must be
  // removable.
  const Expected<std::vector<std::string>> earlier = EarlierRecording(dir, {});
  if (!earlier) return earlier.error();
  for (const std::string& name : *earlier) {
    if (const std::optional<std::string> why = WhyNotRemovable(dir, name)) {
      return Invalid(CannotRemove(dir, name, *why) + " (nothing was removed)");
    }
  }
  return Done{};
}

Expected<Done> RemoveEarlierRecording(const OutputDirectory& dir,
                                      const std::vector<std::optional<FileId>>& keep) {
  const Expected<std::vector<std::string>> earlier = EarlierRecording(dir, keep);
  if (!earlier) return earlier.error();
  for (auto name = earlier->begin(); name != earlier->end(); ++name) {
    // A file already gone counts as removed. With no flags, unlinkat takes away a link itself, not
    // its target, and refuses a directory.
    if (::unlinkat(dir.fd(), name->c_str(), 0) == 0 || errno == ENOENT) continue;
    const std::string why = CannotRemove(dir, *name, std::strerror(errno));
    if (name == earlier->begin()) return Invalid(why + " (nothing was removed)");
    // The failed name opens the second list: for a, b, c with b failing, "removed: a; left: b, c".
    return Invalid(why + " (removed: " + Listed(earlier->begin(), name) +
                   "; left: " + Listed(name, earlier->end()) + ")");
  }
  return Done{};
}

}  // namespace pc
