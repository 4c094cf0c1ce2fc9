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
  // Appends the samples up to virtual time t; after StartAt, none before
  // its moment.
  void RenderUntil(Micros t, std::vector<std::int16_t>& out);
  // Goes on to virtual time t without sounding (a speed too fast to hear).
  void SkipUntil(Micros t);

 private:
  struct Change {
    Micros t;
    double hz;
  };
  Micros SoundTime(Micros t) const { return sound_at_anchor_ + speed_.WallFor(t - anchor_); }
  // Brings the synthesiser to the moment StartAt asked for, once the
  // changes before it are in.
  bool Ready(Micros t);

  std::vector<Change> since_still_;  // the changes since the speaker last fell still
  SpeakerSynth synth_{kSoundRate};
  Micros anchor_ = 0;  // virtual time anchor_ sounds at sound time sound_at_anchor_
  Micros sound_at_anchor_ = 0;
  Speed speed_ = kNormalSpeed;
  std::optional<Micros> start_;  // the virtual time to skip to, before any sample
  bool sounding_ = false;        // since StartAt, until Hold
};

}  // namespace pc
