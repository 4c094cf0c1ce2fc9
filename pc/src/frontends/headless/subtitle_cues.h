// SubtitleCues: the run's subtitle and caption events (machine/events.h)
// made into cues, each line's English from when it came on view to when it
// left, in a recording's own times.
//
//   SubtitleCues cues;
//   cues.Take(t, event);                          // every event, in time order
//   std::vector<SubtitleCue> all = cues.Cues(end);  // at the end of the run
//
// A line still on view at the end lasts until it; a line that came and
// went within one moment (or before the recording began) has no cue.
#pragma once

#include <string>
#include <vector>

#include "clock/micros.h"
#include "machine/events.h"

namespace pc {

struct SubtitleCue {
  Micros start = 0, end = 0;
  std::string text;
  friend bool operator==(const SubtitleCue&, const SubtitleCue&) = default;
};

class SubtitleCues {
 public:
  // A subtitle or caption event at the recording's time t; other kinds are
  // ignored.
  void Take(Micros t, const MachineEvent& event);
  // Every cue, in the order the lines came, those on view at `end` ending there.
  std::vector<SubtitleCue> Cues(Micros end) const;

 private:
  struct OnView {
    bool caption = false;
    int id = 0;
    std::size_t cue = 0;  // its index in cues_
  };
  std::vector<OnView> on_view_;
  std::vector<SubtitleCue> cues_;  // those on view with their end unknown yet
};

// The cues one at a time, for a track that shows one text at a time: where
// lines are on view together, their texts a line each, in the order they
// came.
std::vector<SubtitleCue> OneAtATime(const std::vector<SubtitleCue>& cues);

}  // namespace pc
