#include "speaker/synth.h"

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

constexpr double kAmplitude = 0.3 * 32767;  // moderate: the speaker was never loud
constexpr double kRampSeconds = 0.0003;     // short enough that a 1 ms beep keeps its body
constexpr double kHighestAudibleHz = 20000;

// The band-limiting correction of a unit step at phase 0, spread over one
// sample on each side (a two-sample polynomial step).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1;
  }
  if (t > 1 - dt) {
    const double x = (t - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

// A square wave of phase p (0..1): +1 in the first half, -1 in the second,
// with its two edges smoothed so no harmonic folds back much below Nyquist.
double Square(double p, double dt) {
  double v = p < 0.5 ? 1.0 : -1.0;
  v += PolyBlep(p, dt);
  double q = p + 0.5;
  if (q >= 1) q -= 1;
  v -= PolyBlep(q, dt);
  return v;
}

}  // namespace

SpeakerSynth::SpeakerSynth(int rate) : rate_(rate) {}

void SpeakerSynth::Set(Micros t, double hz) {
  pending_.push_back({t, hz});
}

void SpeakerSynth::RenderUntil(Micros t, std::vector<std::int16_t>& out) {
  Advance(t, &out);
}

void SpeakerSynth::SkipUntil(Micros t) {
  Advance(t, nullptr);
}

void SpeakerSynth::Advance(Micros t, std::vector<std::int16_t>* out) {
  // The first sample at or after time `at`, without overflow for long runs.
  const auto first_sample_at = [this](Micros at) -> std::int64_t {
    if (at <= 0) return 0;
    return at / kMicrosPerSecond * rate_ +
           ((at % kMicrosPerSecond) * rate_ + kMicrosPerSecond - 1) / kMicrosPerSecond;
  };
  const std::int64_t target = first_sample_at(t);
  const double ramp_step = 1.0 / std::max(1.0, std::round(rate_ * kRampSeconds));
  const double audible_limit = std::min(kHighestAudibleHz, rate_ / 2.0);

  std::size_t next = 0;  // the first change not yet applied
  while (samples_done_ < target) {
    for (; next < pending_.size() && first_sample_at(pending_[next].t) <= samples_done_; ++next) {
      // A state that the next change replaces within less than a sample
      // interval would sound for a whole sample: it is not heard at all.
      if (next + 1 < pending_.size() &&
          (pending_[next + 1].t - pending_[next].t) * rate_ < kMicrosPerSecond) {
        continue;
      }
      const double hz = pending_[next].hz;
      on_ = hz > 0 && hz < audible_limit;
      if (on_) hz_ = hz;
    }
    const std::int64_t end =
        next < pending_.size() ? std::min(target, first_sample_at(pending_[next].t)) : target;

    if (!on_ && level_ == 0) {
      if (out != nullptr) out->insert(out->end(), static_cast<std::size_t>(end - samples_done_), 0);
      samples_done_ = end;
      continue;
    }
    const double dt = hz_ / rate_;
    for (; samples_done_ < end; ++samples_done_) {
      level_ = on_ ? std::min(1.0, level_ + ramp_step) : std::max(0.0, level_ - ramp_step);
      if (out != nullptr) {
        out->push_back(
            static_cast<std::int16_t>(std::lround(kAmplitude * level_ * Square(phase_, dt))));
      }
      phase_ += dt;
      if (phase_ >= 1) phase_ -= 1;
      if (!on_ && level_ == 0) {
        phase_ = 0;  // the next tone starts on a rising edge, from zero
        ++samples_done_;
        break;
      }
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(next));
}

}  // namespace pc
