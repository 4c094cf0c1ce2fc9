/*
 * Keeps a text file of NAME=TIME lines, one for each cartoon, meant to lie beside the settings
 * file. ReadResumeFile gets the text through ReadKeptFile and parses it leniently, setting bad
 * lines aside as messages. KeepResumePoint reads the whole file, changes one entry and writes
 * everything back, so comments and bad lines do not survive the next write.
 */
#include "frontends/window/resume_file.h"

#include "clock/time_text.h"
#include "frontends/window/settings_file.h"

namespace pc {

std::filesystem::path ResumeFilePath() {
  const std::filesystem::path settings = SettingsFilePath();
  return settings.empty() ? settings : settings.parent_path() / "resume.conf";
}

ResumePoints ParseResumePoints(std::string_view text) {
  ResumePoints points;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // The last line may lack its newline: then all that is left goes, since end + 1 would wrap to
    // 0 and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (equals == std::string_view::npos || equals == 0) {
      points.dropped.push_back(where + "\"" + std::string(line) + "\" is not NAME=TIME");
      continue;
    }
    const Expected<Micros> t = ParseTime(line.substr(equals + 1));
    if (!t) {
      points.dropped.push_back(where + t.error().message);
      continue;
    }
    // A name given twice keeps its last time.
    points.at[std::string(line.substr(0, equals))] = *t;
  }
  return points;
}

std::string FormatResumePoints(const std::map<std::string, Micros>& at) {
  std::string text = "# Where each cartoon was when its window closed: it opens there next time.\n";
  for (const auto& [program, t] : at) text += program + "=" + MomentText(t) + "\n";
  return text;
}

Expected<ResumePoints> ReadResumeFile(const std::filesystem::path& path) {
  const Expected<std::string> text = ReadKeptFile(path);
  if (!text) return text.error();
  return ParseResumePoints(*text);
}

Expected<Done> KeepResumePoint(const std::filesystem::path& path, const std::string& program,
                               std::optional<Micros> at) {
  Expected<ResumePoints> points = ReadResumeFile(path);
  // A file that is not one is left alone.
  if (!points) return points.error();
  if (at) {
    points->at[program] = *at;
  } else if (points->at.erase(program) == 0 && points->dropped.empty()) {
    // Nothing to forget and no bad line to clear out: skipping the write also avoids creating a
    // file that was not there.
    return Done{};
  }
  return WriteKeptFile(path, FormatResumePoints(points->at));
}

}  // namespace pc
