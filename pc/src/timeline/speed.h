// Playback speeds: how many seconds of virtual time go by in one second of
// the wall clock while a cartoon plays. Only the speeds of the table are
// offered, each a fraction, so that time arithmetic stays exact.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/expected.h"
#include "clock/micros.h"

namespace pc {

struct Speed {
  int num = 1;
  int den = 1;
  friend bool operator==(const Speed&, const Speed&) = default;

  // Wall time for `virtual_us` of virtual time, and the other way round.
  Micros WallFor(Micros virtual_us) const { return virtual_us * den / num; }
  Micros VirtualFor(Micros wall_us) const { return wall_us * num / den; }
};

// The one table of the speeds, slowest first: the launcher's help, the
// completion, the page's speed list and README are written from it or
// checked against it (scripts/check-tables.sh).
inline constexpr auto kSpeeds =
    std::to_array<Speed>({{1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}, {8, 1}, {16, 1}});
inline constexpr Speed kNormalSpeed{1, 1};
// Above this speed the sound is left out: the speaker's tones would shrink to
// clicks.
inline constexpr Speed kFastestHeard{4, 1};

// "1/4", "1/2", "1", "2", ... "16".
std::string SpeedText(Speed speed);
// Every speed of the table as SpeedText writes it, slowest first, with
// `separator` between: "1/4, 1/2, 1, 2, 4, 8, 16".
std::string SpeedList(std::string_view separator = ", ");
// One of the speeds, written as SpeedText gives it, as a decimal (0.25, 0.5)
// or either with an x after it; an error naming the speeds otherwise.
Expected<Speed> ParseSpeed(std::string_view text);

// The next speed of the table up or down from `speed`; itself at either end.
Speed FasterSpeed(Speed speed);
Speed SlowerSpeed(Speed speed);

inline bool Heard(Speed speed) {
  return speed.num * kFastestHeard.den <= kFastestHeard.num * speed.den;
}

}  // namespace pc
