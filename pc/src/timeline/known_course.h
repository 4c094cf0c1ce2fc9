// KnownCourse: what a player knows of the course of its runs, for the
// viewer's timeline, kept for as long as it holds. Two courses are known:
// the recorder's (no key of the viewer's, every wait answered as the
// recorder answers it, kWaitAnswerDelay after it began), which the build
// recorded (timeline/course_file.h) and every run confirms as far as it goes
// that way; and the run under way's own, where it has left the recorder's.
// So a branch, a wait left unanswered, a restart or playing again forgets
// only what no longer holds for the run's keys: back on the recorder's
// course, its length and marks are known again.
//
// The run leaves the recorder's course at the first moment its keys, as far
// as they are decided (timeline/run_keys.h), differ from the recorder's: a
// key of the viewer's, or the answer to one of the recorder's waits that
// did not come. Beyond the keys' horizon a run answers waits as the
// recorder does, so it is still on the recorder's course.
#pragma once

#include "timeline/run_keys.h"
#include "timeline/run_map.h"

namespace pc {

class KnownCourse {
 public:
  // The recorder's course as known before any run (the build's record).
  void StartFrom(const RunMap& recorders);

  // The run with `keys` passed a mark, ended, or was followed to t without
  // ending.
  void Learn(const RunKeys& keys, const RunMark& mark);
  void LearnEnd(const RunKeys& keys, const RunEnd& end);
  void LearnOpenUntil(const RunKeys& keys, Micros t);
  // The run under way takes a new way at t (a key, a branch): what its own
  // course held after t no longer holds.
  void ForgetAfter(Micros t) { own_.ForgetAfter(t); }

  // The course of a run with `keys`, as far as it is known.
  RunMap For(const RunKeys& keys) const;
  const RunMap& recorders() const { return recorders_; }
  // When a run with `keys` leaves the recorder's course, or kNever.
  Micros Leaves(const RunKeys& keys) const;

  void Encode(ByteWriter& out) const;
  // False when the bytes are not what Encode writes.
  bool Decode(ByteReader& in);

 private:
  RunMap recorders_;
  RunMap own_;  // the run under way's, wherever it went
};

}  // namespace pc
