// The settings of a program run, read from the environment (the programs
// take no arguments). The launcher sets them; the README lists them:
//
//   CARTOONS_FRONTEND    window | headless (default: window where a display
//                        is available, headless otherwise)
//   CARTOONS_PROFILE     machine profile, e.g. period (default) or instant
//   CARTOONS_DRIVER_DIR  the programs' fixed driver directory (default: the
//                        directory of the program's executable)
//   CARTOONS_OUT         headless: the output directory (default:
//                        recordings/<program> under the current directory)
//   CARTOONS_KEYS        headless: the key script
//   CARTOONS_UNTIL       headless: cut-off time (default 30m)
//   CARTOONS_SHOTS       headless: comma-separated times of shots
//   CARTOONS_VIDEO       headless: also write video.mp4 when set and not 0
//   CARTOONS_SCALE, CARTOONS_FULLSCREEN, CARTOONS_MUTE   window options
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/micros.h"

namespace pc {

struct Settings {
  std::string program;  // the program's name
  std::string frontend;
  std::string profile = "period";
  std::string driver_dir;
  std::string out_dir;
  std::string keys;  // the key script, unparsed ("" = none given)
  bool keys_given = false;
  Micros until = 30LL * 60 * 1000000;
  std::vector<Micros> shots;
  bool video = false;  // headless: write video.mp4 too
  int scale = 0;       // 0: fit the desktop
  bool fullscreen = false;
  bool mute = false;
};

// Reads the settings; on a bad value returns nullopt and says why in `error`.
std::optional<Settings> ReadSettings(const std::string& program, std::string& error);

}  // namespace pc
