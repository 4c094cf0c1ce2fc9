// The recorder's options, read from the environment where the launcher puts
// them:
//
//   CARTOONS_OUT    the output directory (default: recordings/<program> under
//                   the current directory)
//   CARTOONS_KEYS   the key script (keyboard/key_script.h); unset: every
//                   blocking wait is answered with Enter
//   CARTOONS_UNTIL  cut-off time (default 30m)
//   CARTOONS_SHOTS  comma-separated times of shots
//   CARTOONS_VIDEO  also write video.mp4 when set and not 0
//   CARTOONS_GIF    also write video.gif when set and not 0
//   CARTOONS_POSTER write poster.png, the screen at this time as the video
//                   shows it
//   CARTOONS_FILTER, CARTOONS_MONITOR  the look of the video's pictures
//                   (picture/picture_look.h)
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "keyboard/key_script.h"
#include "picture/picture_look.h"

namespace pc {

struct HeadlessOptions {
  std::string out_dir;
  std::vector<KeyScriptItem> script;
  bool keys_given = false;
  Micros until = 30LL * 60 * 1000000;
  std::vector<Micros> shots;
  bool video = false;
  bool gif = false;
  std::optional<Micros> poster;
  PictureLook look;  // of the exported pictures
};

Expected<HeadlessOptions> ReadHeadlessOptions(const std::string& program);

}  // namespace pc
