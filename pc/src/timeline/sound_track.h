// SoundTrack: the speaker as a player sounds it, at a speed and from any
// moment. The synthesiser is the recorder's; it runs on sound time, which
// goes by with the wall clock: at speed s a tone keeps its pitch and lasts
// 1/s of its virtual length. Started at virtual time T at the normal speed,
// the samples from T on are those of the recording's audio.wav from T on,
// because the synthesiser is brought to T as a run from the start would
// leave it: it is given the speaker's changes since the speaker last fell
// still (phase and level back at rest) and skips, without sounding, to T.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "clock/micros.h"
#include "speaker/synth.h"
#include "timeline/speed.h"

namespace pc {

class SoundTrack {
 public:
  SoundTrack();

  // A run begins: its speaker starts silent, at time 0.
  void BeginRun() { since_still_.clear(); }

  // The speaker sounds `hz` (0: silent) from virtual time t on. Every change
  // of the run comes here, heard or not, in time order.
  void Set(Micros t, double hz);
  // Sound from virtual time t on, at `speed`, as if the run had sounded all
  // along: what is still to come of the changes so far starts afresh.
  void StartAt(Micros t, Speed speed);
  // The player hurries ahead without sound: changes are only kept until the
  // next StartAt.
  void Hold() { sounding_ = false; }
  // From virtual time t on, the sound goes at `speed`.
  void SetSpeed(Micros t, Speed speed);
  // Appends the samples up to kEndFade before virtual time t (after
  // StartAt, none before its moment): as in the recording, the sound is
  // made that far behind, so that each change is heard knowing whether the
  // next replaces it within a sample.
  void RenderUntil(Micros t, std::vector<std::int16_t>& out);
  // Goes on as RenderUntil does without sounding (too fast to hear).
  void SkipUntil(Micros t);
  // The run ended at t: a tone still sounding fades out over the last
  // kEndFade, as in the recording; appends the samples up to t.
  void End(Micros t, std::vector<std::int16_t>& out);

 private:
  struct Change {
    Micros t;
    double hz;
  };
  Micros SoundTime(Micros t) const { return sound_at_anchor_ + speed_.WallFor(t - anchor_); }
  // Brings the synthesiser to the moment StartAt asked for, once the
  // changes before it are in.
  bool Ready(Micros t);

  // Renders to virtual time t, or only goes there when `out` is null.
  void Advance(Micros t, std::vector<std::int16_t>* out);

  std::vector<Change> since_still_;  // the changes since the speaker last fell still
  SpeakerSynth synth_{kSoundRate};
  Micros anchor_ = 0;  // virtual time anchor_ sounds at sound time sound_at_anchor_
  Micros sound_at_anchor_ = 0;
  Speed speed_ = kNormalSpeed;
  std::optional<Micros> start_;  // the virtual time to skip to, before any sample
  bool sounding_ = false;        // since StartAt, until Hold
};

}  // namespace pc
