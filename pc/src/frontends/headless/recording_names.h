// The names of the files a recording writes into its directory (the list is
// recording_files.h), and the rules for what is already there:
//
// - a directory under a name the run writes (or its temporary name, see
//   output_file.h) refuses the run before anything is touched;
// - every file of an earlier run, under one of these names, is removed when
//   the recording starts, links included (never what they point to), so
//   that nothing of an earlier run passes for this run's; one that could
//   not be removed refuses the run before any is. Other files and all
//   directories stay.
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

// An error naming the first name that a run with `options` writes and that
// holds a directory in `dir`: the run could never give that file its name.
Expected<Done> CheckNoDirectoryInTheWay(const OutputDirectory& dir, const HeadlessOptions& options);

// An error naming the first of an earlier run's files in `dir` that could
// not be removed (removable.h), before any is.
Expected<Done> CheckEarlierRecordingRemovable(const OutputDirectory& dir);

// Removes an earlier run's files from `dir`, in the order of their names,
// all but the files in `keep` (this run's); where one cannot be removed
// after all, an error naming it, the files already removed and those left.
Expected<Done> RemoveEarlierRecording(const OutputDirectory& dir,
                                      const std::vector<std::optional<FileId>>& keep);

}  // namespace pc
