// The scrubber dragged across a cartoon on the page (scrub_round.h), through
// the page's frontend as page_seeks.h plays it: each move of the pointer is
// a seek control, as the scrubber's input event sends it (the moment to the
// millisecond of the scrubber's value), queued for the program to take when
// it next looks, as the page's controls wait for it; a picture has landed
// when the page is shown the player's state at a new moment, the picture
// there drawn on the canvas before it.
#pragma once

#include "in_process_cartoons.h"
#include "machine/machine_settings.h"
#include "scrub_round.h"
#include "timeline/player.h"

namespace pc::bench {

ScrubTimes ScrubOnPage(const testing::InProcessCartoon& cartoon, const MachineSettings& settings,
                       const PlayerOptions& options, Micros run);

}  // namespace pc::bench
