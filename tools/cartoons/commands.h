// The launcher's commands. Each checks its options, says what is wrong on
// standard error and returns pc::kExitUsage before anything runs, or runs
// the cartoon and returns its exit code.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/exit_codes.h"
#include "frontends/headless/recording_files.h"

namespace cartoons {

int ListCartoons();

struct RecordOptions {
  std::string name;
  std::string out;
  std::optional<std::string> keys;
  std::optional<std::string> until;
  std::optional<std::string> from;
  std::vector<std::string> shots;
  std::optional<std::string> profile;
  std::array<bool, pc::kExportCount> exports{};  // asked for, by row of pc::kExports
  // Left out, by row of pc::kEveryRecordingFiles.
  std::array<bool, pc::kRecordingFileCount> left_out{};
  std::optional<std::string> filter;
  bool monitor = false;
};
int RecordCartoon(const RecordOptions& options);

struct PlayOptions {
  std::string name;
  std::optional<std::string> profile;
  std::optional<int> scale;
  // Each switch on, off (its --no- option), or as the window kept it.
  bool fullscreen = false;
  bool no_fullscreen = false;
  bool mute = false;
  bool no_mute = false;
  std::optional<std::string> filter;
  bool monitor = false;
  bool no_monitor = false;
  std::optional<std::string> at;
  std::optional<std::string> speed;
  bool paused = false;
  bool exit_at_end = false;
};
int PlayCartoon(const PlayOptions& options);

}  // namespace cartoons
