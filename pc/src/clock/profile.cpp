#include "clock/profile.h"

namespace pc {

// The `period` profile: a 386DX at 33 MHz with a fast 16-bit ISA VGA card.
//
// - Writes to video memory go over the ISA bus at about 0.25 us per byte with
//   the card's write modes setting 8 pixels of all four planes at once, so a
//   solid span costs about 0.03 us per pixel; each new run (address, bit mask
//   and plane set-up) about 0.8 us. A 640 x 480 clear is then about 9.6 ms
//   and a 640 x 350 one 7 ms, within the 7..15 ms such cards needed.
// - Lines, arcs and single pixels come one run per pixel or short run, about
//   0.8 us each: 1.2 million scattered pixels per second.
// - Reads go through the latches, one plane at a time: about 0.25 us a pixel.
// - PutImage copies the block's planar bytes at about 0.3 us per byte.
// - A platform call (parameter checks, clipping, driver dispatch) about 15 us.
// - A console character written to text memory, with cursor update: 10 us.
// - A port write to the timer or the speaker gate: 1 us on the ISA bus.
//
// With these numbers the unpaced loops come out watchable (bench/, the
// unpaced loop benchmarks, measure them): the tank's drive (26 cleared and
// redrawn frames) about 0.35 s, the truck's drive (600 puts of a 215 x 126
// block, 396 of them drawn) about 2 s, one aquarium lap (378 passes of bowl,
// stand fill and fish) about 2.6 s, the tower's chirp (10002 tones) 0.26 s.
const std::vector<Profile>& Profiles() {
  static const std::vector<Profile> profiles = {
      {"period", "a 386DX-33 with a fast ISA VGA card (the default)", 15.0, 0.03, 0.8, 0.25, 0.3,
       10.0, 1.0},
      {"instant", "every call costs nothing; only pauses take time", 0, 0, 0, 0, 0, 0, 0},
  };
  return profiles;
}

std::string ProfileNames() {
  std::string names;
  for (const Profile& p : Profiles()) names += (names.empty() ? "" : ", ") + p.name;
  return names;
}

const Profile* FindProfile(std::string_view name) {
  for (const Profile& p : Profiles()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace pc
