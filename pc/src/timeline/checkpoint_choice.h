// ChooseCheckpoint: which checkpoint a seek resumes, if one, decided from
// the seek's plan (timeline/seek_plan.h) and what the book knows
// (timeline/checkpoint_book.h) alone, so that every case is one row of a
// table. The latest checkpoint at or before `by` that serves the run's keys:
// for a run begun again, any such one (otherwise the run starts from the
// start); for a seek on in the run under way, only one ahead of where that
// run is (otherwise hurrying on costs no more than resuming).
#pragma once

#include <optional>

#include "clock/micros.h"
#include "timeline/checkpoint_book.h"
#include "timeline/moment_keys.h"
#include "timeline/run_keys.h"

namespace pc {

struct CheckpointSeek {
  // The latest moment the checkpoint may be at: the target, or for a step
  // back the moment the run must draw from.
  Micros by = 0;
  bool run_again = false;  // the run under way is left
  Micros run_at = 0;       // where the run under way is
};

std::optional<KeptMoment> ChooseCheckpoint(const CheckpointBook& book, const RunKeys& keys,
                                           const CheckpointSeek& seek);

}  // namespace pc
