// The seeks one cartoon gets from the benchmark, whichever frontend it plays
// in, each timed on the steady clock from the viewer's input that asks for
// it to the picture of its landing on view. A round is a list of moments,
// each sought once the one before has landed: the table's (the player's
// survey first, then kMoments moments spread evenly over the run, sought
// forward one after the other from the start, then back from the end) or a
// long run's (opened at its last moment, then back, then forward again).
//
// A seek into ground that no run has been over yet is a first visit: the
// run goes there for real, drawing, as it would for a viewer playing on.
// It is counted apart from the seeks over ground already run, which are what
// the timeline's memory of a run is for.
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
  std::vector<double> first_visits;
  // Moments the frontend offers no way to seek to (past the window's bar).
  std::size_t out_of_reach = 0;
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

  // The table's round over a run of `run`.
  static SeekRound Table(Micros run);
  // A long run's: the run opened at `run`, then kMoments moments back from
  // there to the start, then forward again to `run`.
  static SeekRound Long(Micros run);

  // Where the run opens (PlayerOptions::at).
  Micros opens_at() const { return opens_at_; }

  // The furthest moment any run has been at, for telling first visits
  // apart; without it none is.
  void FollowReach(const Micros* reach) { reach_ = reach; }
  // The player has finished its survey and waits for the viewer (or has
  // opened at its moment); only the first call counts.
  void SurveyEnded();
  // The next moment to seek to, its timing started; none once all have been
  // sought.
  std::optional<Micros> Next();
  // The moment the viewer's input asks for instead, where it cannot name
  // the moment exactly (a column of the window's bar).
  void Aim(Micros t);
  // The moment asked for last cannot be sought in this frontend.
  void OutOfReach() { ++times_.out_of_reach; }
  // The seek asked for last has landed, at t.
  void Landed(Micros t);

  const SeekTimes& times() const { return times_; }

 private:
  struct Moment {
    Micros t = 0;
    bool forward = true;
  };
  SeekRound(std::vector<Moment> moments, Micros opens_at);

  double started_ms_;
  bool surveyed_ = false;
  std::vector<Moment> moments_;
  Micros opens_at_ = 0;
  const Micros* reach_ = nullptr;
  std::size_t next_ = 0;
  double asked_ms_ = 0;
  bool first_visit_ = false;  // the seek asked for last goes past the reach
  Micros aim_ = 0;
  SeekTimes times_;
};

// The steady clock in milliseconds.
double NowMs();
double Median(std::vector<double> ms);
double Worst(const std::vector<double>& ms);
// How many take at most one retrace of 60 Hz.
std::size_t WithinRetrace(const std::vector<double>& ms);
inline constexpr double kRetraceMs = 1000.0 / 60;

}  // namespace pc::bench
