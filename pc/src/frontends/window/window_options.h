// The window's options, read from the environment where the launcher puts
// them:
//
//   CARTOONS_SCALE       the window N x 640 by N x 480, N 1..8 (default: fit
//                        the desktop)
//   CARTOONS_FULLSCREEN  start full screen (a switch, base/environment.h)
//   CARTOONS_MUTE        no sound (a switch)
//   CARTOONS_FILTER, CARTOONS_MONITOR  the picture's look
//                        (picture/picture_look.h)
//   CARTOONS_AT, CARTOONS_SPEED, CARTOONS_PAUSED, CARTOONS_EXIT_AT_END
//                        how it plays (timeline/player_settings.h)
#pragma once

#include "base/expected.h"
#include "picture/picture_look.h"
#include "timeline/player.h"

namespace pc {

struct WindowOptions {
  int scale = 0;  // 0: fit the desktop
  bool fullscreen = false;
  bool mute = false;
  PictureLook look;
  PlayerOptions player;
};

Expected<WindowOptions> ReadWindowOptions();

}  // namespace pc
