// The speaker synthesiser: turns timed speaker states (a frequency, or off)
// into a band-limited square wave, 16-bit mono PCM at `rate` samples per
// second. Frequencies above hearing (over 20 kHz) or above half the rate are
// silence. Changes of frequency keep the phase; starts and stops are ramped
// over a fraction of a millisecond so tone boundaries do not click. A state
// replaced within less than one sample interval is not heard.
#pragma once

#include <cstdint>
#include <vector>

#include "clock/micros.h"

namespace pc {

// The rate every output renders the speaker at: the recording's WAV and
// video, the window's audio device, the page's WebAudio.
inline constexpr int kSoundRate = 44100;
// A tone still sounding when the program ends fades out over its last
// millisecond, so the sound does not end on a click.
inline constexpr Micros kEndFade = 1000;

// When the speaker falls silent for a run that ended at `end`, its last
// change having come at `last_change`: kEndFade before the end, or at that
// change when it came later. The recording and the player both end so.
inline Micros EndFadeStart(Micros end, Micros last_change) {
  return last_change > end - kEndFade ? last_change : end - kEndFade;
}

class SpeakerSynth {
 public:
  explicit SpeakerSynth(int rate);

  // From virtual time t on the speaker sounds `hz` (0: silent). Calls come in
  // time order.
  void Set(Micros t, double hz);
  // Appends the samples up to virtual time t to `out`.
  void RenderUntil(Micros t, std::vector<std::int16_t>& out);
  // Goes on to virtual time t as RenderUntil does, leaving the same state
  // behind, without making the samples (a player starting in the middle).
  void SkipUntil(Micros t);
  int rate() const { return rate_; }

 private:
  // RenderUntil with `out`, SkipUntil without.
  void Advance(Micros t, std::vector<std::int16_t>* out);

  struct Change {
    Micros t;
    double hz;
  };
  int rate_;
  std::vector<Change> pending_;
  std::int64_t samples_done_ = 0;
  double hz_ = 0;     // the frequency sounding (kept through a stop's ramp)
  bool on_ = false;   // ramping up to, or holding, full level
  double phase_ = 0;  // 0..1
  double level_ = 0;  // ramp 0..1
};

}  // namespace pc
