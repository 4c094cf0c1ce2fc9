// The player's options from the environment, where the launcher puts them
// (`cartoons play NAME --at TIME --speed X --paused --exit-at-end`):
//
//   CARTOONS_AT           the moment to start at, a time (clock/time_text.h:
//                         at most 600m; default 0)
//   CARTOONS_SPEED        one of the speeds (timeline/speed.h; default 1)
//   CARTOONS_PAUSED       start paused (a switch, base/environment.h)
//   CARTOONS_EXIT_AT_END  end with the program instead of holding its last
//                         picture (a switch)
//
// and the course the build recorded for the program on the machine profile
// it runs on (timeline/course_file.h).
#pragma once

#include <string>

#include "base/expected.h"
#include "machine/machine_settings.h"
#include "timeline/player.h"

namespace pc {

// For the program and the machine it runs on.
Expected<PlayerOptions> ReadPlayerOptions(const MachineSettings& machine);

}  // namespace pc
