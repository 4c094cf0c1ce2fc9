// The seeks one cartoon gets from the benchmark, whichever frontend it plays
// in: the player's survey first, then kMoments moments spread evenly over
// the run, sought forward one after the other from the start, then back
// from the end, each timed on the steady clock from the viewer's input that
// asks for it to the picture of its landing on view.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "clock/micros.h"
#include "timeline/run_map.h"

namespace pc::bench {

// What one cartoon's seeks took, in milliseconds.
struct SeekTimes {
  double survey_ms = 0;
  std::vector<double> forward;
  std::vector<double> back;
  // Seeks that landed at another moment than the one asked for.
  struct Elsewhere {
    Micros sought = 0;
    Micros landed = 0;
  };
  std::vector<Elsewhere> elsewhere;
};

// The run the moments spread over: the length the build recorded, or as far
// as the player's survey follows a run that does not end by itself.
Micros RunToSeekOver(const RunMap& known_course);

class SeekRound {
 public:
  static constexpr int kMoments = 20;

  // Over a run of `run`; the survey's timing starts here.
  explicit SeekRound(Micros run);

  // The player has finished its survey and waits for the viewer; only the
  // first call counts.
  void SurveyEnded();
  // The next moment to seek to, its timing started; none once all have been
  // sought.
  std::optional<Micros> Next();
  // The moment the viewer's input asks for instead, where it cannot name
  // the moment exactly (a column of the window's bar).
  void Aim(Micros t) { aim_ = t; }
  // The seek asked for last has landed, at t.
  void Landed(Micros t);

  const SeekTimes& times() const { return times_; }

 private:
  double started_ms_;
  bool surveyed_ = false;
  std::vector<Micros> moments_;
  std::size_t next_ = 0;
  double asked_ms_ = 0;
  Micros aim_ = 0;
  SeekTimes times_;
};

double Median(std::vector<double> ms);
double Worst(const std::vector<double>& ms);

}  // namespace pc::bench
