/*
 * Gathers the player's options from the recorded course and the environment. An empty variable
 * leaves its default in place, and the first value that does not parse ends the reading with an
 * error, so no partly read options reach the caller.
 */
#include "timeline/player_settings.h"

#include <string>

#include "base/environment.h"
#include "clock/time_text.h"
#include "timeline/course_file.h"

namespace pc {

Expected<PlayerOptions> ReadPlayerOptions(const MachineSettings& machine) {
  PlayerOptions o;
  // A course that cannot be had is no error: the player starts with an empty map.
  o.known_course = ReadKnownCourse(machine.driver_dir, machine.program, machine.profile->name)
                       .value_or(RunMap{});
  if (const std::string at = Env("CARTOONS_AT"); !at.empty()) {
    const Expected<Micros> t = ParseTime(at);
    if (!t) return Invalid("CARTOONS_AT \"" + at + "\": " + t.error().message);
    o.at = *t;
  }
  if (const std::string speed = Env("CARTOONS_SPEED"); !speed.empty()) {
    const Expected<Speed> s = ParseSpeed(speed);
    if (!s) return Invalid("CARTOONS_SPEED: " + s.error().message);
    o.speed = *s;
  }
  if (const Expected<Done> read = ReadEnvSwitches(
          {{"CARTOONS_PAUSED", &o.paused}, {"CARTOONS_EXIT_AT_END", &o.exit_at_end}});
      !read) {
    return read.error();
  }
  return o;
}

}  // namespace pc
