// Seeks on the page as the browser build plays it: the page's frontend
// (frontends/web/page_player.h) over a page of the benchmark's own that
// draws nothing, sounds nothing and gives control back at once, so that what
// is timed is the work the player and the page's host do. Its clock is the
// steady clock, as the browser's is the page's real one: the survey's budget
// and a seek's note that it is under way run on it as they do for viewers.
// The seeks come as the scrubber's, one control at a time once the one
// before has landed; a seek has landed when the page is shown the player's
// state at its moment, after the picture there.
#pragma once

#include "in_process_cartoons.h"
#include "machine/machine_settings.h"
#include "seek_round.h"
#include "timeline/player.h"

namespace pc::bench {

// The canvas the page shows the picture on, in device pixels.
inline constexpr int kCanvasWidth = 960;
inline constexpr int kCanvasHeight = 720;

// The round's seeks on the page; the player opens at the round's moment.
SeekTimes SeekOnPage(const testing::InProcessCartoon& cartoon, const MachineSettings& settings,
                     PlayerOptions options, SeekRound round);

}  // namespace pc::bench
