// The host's monotonic clock, in microseconds: the wall clock the window
// plays by. The machine itself never reads it.
#pragma once

#include "clock/micros.h"

namespace pc {

Micros SteadyNow();

}  // namespace pc
