// PictureChanges: where a run's picture changed, as far as runs that drew
// it have seen, so that a step goes to the next or the previous retrace
// whose picture differs from the one before it (a cartoon that draws a
// frame every 50 ms leaves most retraces as they were).
//
// It knows stretches of retraces: a retrace drawn right after another of
// the same run tells whether its picture changed. A ghost run draws
// nothing, so it tells nothing, nor does the first retrace drawn after a
// ghost (its picture was put back, not drawn); the first retrace of a run
// that drew from its start is a change (the start picture).
//
// What it knows holds for runs with the keys it was learnt with: it
// follows the run's keys (Follow), and what a run with other keys from a
// moment on would draw is forgotten from that moment.
#pragma once

#include <optional>
#include <vector>

#include "base/byte_codec.h"
#include "clock/micros.h"
#include "keyboard/timed_key.h"
#include "timeline/run_keys.h"

namespace pc {

class PictureChanges {
 public:
  // The runs to come have these keys: what a run with them may draw
  // otherwise is forgotten.
  void Follow(const RunKeys& keys);
  // A run's first retrace, t, drawn from the start.
  void SawStart(Micros t);
  // Retrace t of a run came right after its retrace `before`, both drawn;
  // `changed`: its picture differs from that one's.
  void Saw(Micros before, Micros t, bool changed);

  // The latest retrace before t whose picture differs from the one before
  // it (or the start), when every retrace between is known; none otherwise.
  std::optional<Micros> Before(Micros t) const;
  // The first retrace after t whose picture differs, when every retrace
  // between is known.
  std::optional<Micros> After(Micros t) const;
  // Whether retrace t is known to show a picture that differs.
  bool IsChange(Micros t) const;
  // Where the known stretch that holds t begins; t when none holds it.
  Micros KnownFrom(Micros t) const;

  void Encode(ByteWriter& out) const;
  // False when the bytes are not what Encode writes.
  bool Decode(ByteReader& in);

 private:
  struct Stretch {
    Micros from;
    Micros to;
  };
  void ForgetFrom(Micros t);
  // The stretch that holds t, if one does.
  const Stretch* Holding(Micros t) const;

  std::vector<Stretch> known_;   // in time order, apart
  std::vector<Micros> changes_;  // in time order, each in a stretch
  std::vector<TimedKey> keys_;   // the keys of the runs it learnt from
};

}  // namespace pc
