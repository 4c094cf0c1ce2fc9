// The BIOS wait service (interrupt 15h, function 86h): waits a 32-bit number
// of microseconds, counted in ticks of the real-time clock (976 us each).
// Returns true when the wait was done (the service's carry flag clear).
#pragma once

#include <cstdint>

namespace pc {

bool BiosWait(std::uint32_t microseconds);

}  // namespace pc
