/*
 * Passes the speaker's changes to the synthesiser in sound time and keeps those since the last
 * long silence, from which StartAt rebuilds the sound. StartAt only notes its moment; the skip to
 * it waits for the first Advance that goes past it.
 */
#include "timeline/sound_track.h"

namespace pc {
namespace {

// After a stop the synthesiser ramps down within a third of a millisecond;
// a tone that comes this long after a stop finds it at rest.
constexpr Micros kStill = kMicrosPerMilli;

}  // namespace

SoundTrack::SoundTrack() = default;

void SoundTrack::Set(Micros t, double hz) {
  // A stop at 3000 and a tone at 5000 are 2000 apart, more than kStill, so the older changes go,
  // the stop included.
  if (hz > 0 && !since_still_.empty() && since_still_.back().hz == 0 &&
      t - since_still_.back().t > kStill) {
    since_still_.clear();
  }
  since_still_.push_back({t, hz});
  if (sounding_) synth_.Set(SoundTime(t), hz);
}

void SoundTrack::StartAt(Micros t, Speed speed) {
  synth_ = SpeakerSynth(kSoundRate);
  anchor_ = t;
  sound_at_anchor_ = t;
  speed_ = speed;
  for (const Change& c : since_still_) synth_.Set(SoundTime(c.t), c.hz);
  start_ = t;
  sounding_ = true;
}

void SoundTrack::SetSpeed(Micros t, Speed speed) {
  // Taken with the old anchor and speed, before either is replaced; otherwise sound time would
  // jump at the change.
  sound_at_anchor_ = SoundTime(t);
  anchor_ = t;
  speed_ = speed;
}

bool SoundTrack::Ready(Micros t) {
  if (!start_) return true;
  if (t <= *start_) return false;
  synth_.SkipUntil(SoundTime(*start_));
  start_.reset();
  return true;
}

void SoundTrack::Advance(Micros t, std::vector<std::int16_t>* out) {
  if (!Ready(t)) return;
  if (out != nullptr) {
    synth_.RenderUntil(SoundTime(t), *out);
  } else {
    synth_.SkipUntil(SoundTime(t));
  }
}

void SoundTrack::RenderUntil(Micros t, std::vector<std::int16_t>& out) {
  Advance(t - kEndFade, &out);
}

void SoundTrack::SkipUntil(Micros t) {
  Advance(t - kEndFade, nullptr);
}

void SoundTrack::End(Micros t, std::vector<std::int16_t>& out) {
  const Micros last = since_still_.empty() ? 0 : since_still_.back().t;
  Set(EndFadeStart(t, last), 0);
  Advance(t, &out);
}

}  // namespace pc
