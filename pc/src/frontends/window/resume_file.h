// Where each cartoon was when its window closed in the middle, so that it
// opens there next time: resume.conf beside window.conf
// (frontends/window/settings_file.h), one line a cartoon,
//
//   villages=2m10.500s
//
// its name and the moment on view (clock/time_text.h). A cartoon that ended
// or was closed at its start has no line. Written whole, as window.conf is.
// Lines that are not one of these are dropped, each said.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"

namespace pc {

struct ResumePoints {
  std::map<std::string, Micros> at;
  std::vector<std::string> dropped;  // what was wrong with each line dropped
};

// Empty where SettingsFilePath is.
std::filesystem::path ResumeFilePath();

ResumePoints ParseResumePoints(std::string_view text);
std::string FormatResumePoints(const std::map<std::string, Micros>& at);

// The points kept in `path`; an error saying what is wrong with the file.
Expected<ResumePoints> ReadResumeFile(const std::filesystem::path& path);
// Keeps `at` as where `program` was (none: forgets it), with the others'
// as the file has them.
Expected<Done> KeepResumePoint(const std::filesystem::path& path, const std::string& program,
                               std::optional<Micros> at);

}  // namespace pc
