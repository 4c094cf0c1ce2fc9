// The timeline bar dragged across a cartoon in the window (scrub_round.h),
// the window opened as window_seeks.h opens it: the button pressed on the
// bar's first column, then the pointer's moves along the bar with the
// button held, each at the column of where it is along the run, put in
// SDL's event queue from a thread of their own at their times, as the
// window system's would come in while the window is busy; then the button
// let go. A picture has landed at the window's first look at its events
// after the player has moved (an SDL event watch on the sentinel that ends
// each look), which a paused player makes only after the picture is on the
// screen.
#pragma once

#include <optional>

#include "in_process_cartoons.h"
#include "machine/machine_settings.h"
#include "scrub_round.h"
#include "timeline/player.h"

namespace pc::bench {

// None when the window does not open (the error on standard error).
std::optional<ScrubTimes> ScrubInWindow(const testing::InProcessCartoon& cartoon,
                                        const MachineSettings& settings,
                                        const PlayerOptions& options);

}  // namespace pc::bench
