// The window's options, read from the environment where the launcher puts
// them:
//
//   CARTOONS_SCALE       the window N x 640 by N x 480, N 1..8, or the
//                        largest whole scale below it that fits the desktop
//                        (default: the size it last had, or 960 x 720
//                        made to fit)
//   CARTOONS_FULLSCREEN  start full screen (a switch, base/environment.h)
//   CARTOONS_MUTE        no sound (a switch)
//   CARTOONS_FILTER, CARTOONS_MONITOR  the picture's look
//                        (picture/picture_look.h)
//   CARTOONS_AT, CARTOONS_SPEED, CARTOONS_PAUSED, CARTOONS_EXIT_AT_END
//                        how it plays (timeline/player_settings.h)
//
// and, for the settings none of them gives, from what the window kept when
// it last closed (frontends/window/settings_file.h): its size and place,
// full screen, mute, volume, filter and monitor look, and the subtitles (off
// until Alt+C first turns them on). Without CARTOONS_AT, a cartoon closed in
// the middle last time starts where it was (frontends/window/resume_file.h).
// A settings file that cannot be
// read is not used, nor written over at the close.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.h"
#include "frontends/window/letterbox.h"
#include "frontends/window/subtitle_choice.h"
#include "machine/machine_settings.h"
#include "picture/picture_look.h"
#include "timeline/player.h"

namespace pc {

struct WindowOptions {
  int scale = 0;  // 0: none asked for
  bool fullscreen = false;
  bool mute = false;
  int volume = 100;  // %
  PictureLook look;
  SubtitleChoice subtitles;
  PlayerOptions player;
  // Where no scale is asked for, the size and place the window had.
  std::optional<PixelSize> size;
  std::optional<PixelPoint> place;
  // Where the window keeps its settings when it closes; empty: nowhere.
  std::filesystem::path settings_file;
  // Why the settings kept there were not used (the file is then left alone,
  // settings_file empty); empty when they were.
  std::string settings_warning;
  // Where the window keeps where each cartoon was closed; empty: nowhere.
  std::filesystem::path resume_file;
  // The moment this run resumes at, where no CARTOONS_AT was given.
  std::optional<Micros> resumed_at;
  // What was wrong with the resume file (each said on standard error).
  std::vector<std::string> resume_warnings;
};

// For the program and the machine it runs on.
Expected<WindowOptions> ReadWindowOptions(const MachineSettings& machine);

}  // namespace pc
