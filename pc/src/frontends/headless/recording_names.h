// The names of the files a recording writes into its directory (the list is
// recording_files.h), and the rule for the files of an earlier run there:
// when a recording starts, every file under one of these names (or under
// its temporary name, see output_file.h) is removed, links included (never
// what they point to), so that nothing of an earlier run passes for this
// run's. Other files and all directories stay.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/expected.h"
#include "clock/micros.h"
#include "frontends/headless/recording_files.h"

namespace pc {

// "wait-3.png" for the third wait.
std::string WaitPictureName(int wait);
// "shot-2500.png", or "shot-2500.250.png" for a time between milliseconds.
std::string ShotName(Micros t);

// Whether a recording writes a file of this name.
bool IsRecordingName(std::string_view name);

// Removes an earlier run's files from `dir`; an error naming the first file
// that could not be removed.
Expected<Done> RemoveEarlierRecording(const std::filesystem::path& dir);

}  // namespace pc
