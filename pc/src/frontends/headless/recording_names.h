// The names of the files a recording writes into its directory (the list is
// recording_files.h), and the rules for what is already there:
//
// - a directory under a name the run writes (or its temporary name, see
//   output_file.h) refuses the run before anything is touched;
// - every file of an earlier run, under one of these names, is removed when
//   the recording starts, links included (never what they point to), so
//   that nothing of an earlier run passes for this run's. Other files and
//   all directories stay.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "frontends/headless/file_id.h"
#include "frontends/headless/headless_options.h"
#include "frontends/headless/output_directory.h"
#include "frontends/headless/recording_files.h"

namespace pc {

// "wait-3.png" for the third wait.
std::string WaitPictureName(int wait);
// "shot-2500.png", or "shot-2500.250.png" for a time between milliseconds.
std::string ShotName(Micros t);

// Whether a recording writes a file of this name, or uses it.
bool IsRecordingName(std::string_view name);

// An error naming the first name that a run with `options` writes and that
// holds a directory in `dir`: the run could never give that file its name.
Expected<Done> CheckNoDirectoryInTheWay(const OutputDirectory& dir, const HeadlessOptions& options);

// Removes an earlier run's files from `dir`, all but the files in `keep`
// (this run's); an error naming the first file that could not be removed.
Expected<Done> RemoveEarlierRecording(const OutputDirectory& dir,
                                      const std::vector<std::optional<FileId>>& keep);

}  // namespace pc
