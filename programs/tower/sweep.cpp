#include "sweep.h"

#include <pc/console.h>

#include <cstdint>

namespace tower {

void SweepTones() {
  for (std::int32_t n = 5000; n >= 0; --n) {
    pc::Sound(static_cast<std::uint16_t>(n + 100));
    // Passed as its low 16 bits: below n = 1150 the difference wraps round to
    // a tone far above hearing.
    pc::Sound(static_cast<std::uint16_t>(1150 - n));
    pc::Delay(0);
  }
  pc::NoSound();
}

}  // namespace tower
