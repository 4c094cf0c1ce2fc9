// SubtitleTrack: which lines of the cartoon's subtitles and captions are on
// view, followed from the run's subtitle and caption events
// (machine/events.h) as the player gets them. A run begun again after a
// seek back, drawing or as a ghost, gives the same events at the same
// times, so the track at a moment is the same however it was reached.
#pragma once

#include <string>
#include <vector>

#include "machine/events.h"

namespace pc {

// A line on view: a text's subtitle or a sound's caption, in English and in
// Russian (for a text, its original).
struct SubtitleText {
  bool caption = false;
  int id = 0;
  std::string english;
  std::string russian;
  friend bool operator==(const SubtitleText&, const SubtitleText&) = default;
};

class SubtitleTrack {
 public:
  // A run begins: nothing is on view.
  void BeginRun();
  // Any event of the run; only subtitles and captions change the track.
  void Take(const MachineEvent& event);
  // The lines on view, in the order they came.
  const std::vector<SubtitleText>& lines() const { return lines_; }

 private:
  std::vector<SubtitleText> lines_;
};

}  // namespace pc
