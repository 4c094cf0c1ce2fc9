// Seeks in the window as users get it: the window frontend
// (frontends/window/window_frontend.h), the run in a process of its own
// (apart/run_apart.h), on the display there is (run it under xvfb-run for
// one of its own), sound on SDL's audio device. The seeks
// are the viewer's clicks on the timeline bar, put in SDL's event queue as
// the window system's would be: each at the bar's column nearest the moment
// (so at the moment under that column), once the seek before has landed.
//
// Timing needs no hook in the window: SDL marks the end of each look at its
// events with a sentinel event (SDL_POLLSENTINEL), which an event watch sees
// on the thread that looks. The window looks at its events in its host's
// Wait, for the player or while the run is busy; a paused player waits only
// once a seek has landed, its picture on the screen and its state shown;
// so the first look after a click at which the state shown is no longer
// where it was, nor on its way, is the landing.
#pragma once

#include "in_process_cartoons.h"
#include "machine/machine_settings.h"
#include "seek_round.h"
#include "timeline/player.h"

namespace pc::bench {

// Whether there is a display to open the window on.
bool WindowSeeksPossible();

// The round's seeks in the window; the player opens at the round's moment.
// The window's error, when it does not open, says why on standard error and
// gives no times.
std::optional<SeekTimes> SeekInWindow(const testing::InProcessCartoon& cartoon,
                                      const MachineSettings& settings, PlayerOptions options,
                                      SeekRound round);

}  // namespace pc::bench
