// The tower cartoon's tone sweep after the fall: 5001 rounds of two Sound
// calls with no pause, so it lasts only as long as the machine takes for them
// (a short chirp; about a quarter of a second on the period machine).
//
// Round n (5000 down to 0) asks for n + 100 Hz and at once for 1150 - n Hz,
// the second taken as the low 16 bits of the 32-bit difference. The second
// tone is the one heard: above hearing (61686..65535 Hz, silence) while
// n > 1150; for n = 1150..1132 it is 0..18 Hz, which leaves the first call's
// 1250..1232 Hz sounding; then it rises from 19 Hz to 1150 Hz. The speaker is
// silenced at the end.
#pragma once

namespace tower {

void SweepTones();

}  // namespace tower
