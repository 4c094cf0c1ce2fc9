/*
 * Sets tone frequencies at microsecond times, renders the samples up to a later time and judges
 * the sound from the numbers alone: peaks, rising zero crossings and single samples near a change.
 * The changes are queued in time order before the rendering that covers them, and a frequency of 0
 * stops the tone. Rendering appends to the caller's vector and goes on from where the last call
 * ended, so the synth carries its position, phase and ramp between calls.
 */
#include "speaker/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pc {
namespace {

constexpr int kRate = 44100;
constexpr int kFullLevel = 9830;  // about 30% of full scale

std::vector<std::int16_t> Render(SpeakerSynth& synth, Micros until) {
  std::vector<std::int16_t> out;
  synth.RenderUntil(until, out);
  return out;
}

// `to` is cut to the size, so the default means up to the end; an empty range gives 0.
int Peak(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(s[i]));
  return peak;
}

TEST(SpeakerSynth, RendersExactlyTheSamplesUpToTheTime) {
  SpeakerSynth synth(kRate);
  // The end time is exclusive: sample 44100 would fall exactly at 1 s and is left for the next
  // call. At 8000 Hz sample 1 falls at 125 us, so only sample 0 is due by then.
  EXPECT_EQ(Render(synth, 1000000).size(), 44100u);
  EXPECT_EQ(Render(synth, 1500000).size(), 22050u) << "a second call continues from the first";
  SpeakerSynth eight_k(8000);
  EXPECT_EQ(Render(eight_k, 125).size(), 1u) << "a sample at t=0 is due by any later time";
}

TEST(SpeakerSynth, FrequenciesAboveHearingOrNyquistAreSilent) {
  const struct {
    int rate;
    double hz;
    bool audible;
  } cases[] = {
      {kRate, 19000, true}, {kRate, 20001, false}, {kRate, 30000, false},
      {8000, 3900, true},   {8000, 4000, false},   {8000, 6000, false},
  };
  for (const auto& c : cases) {
    SpeakerSynth synth(c.rate);
    synth.Set(0, c.hz);
    const int peak = Peak(Render(synth, 100000));
    if (c.audible) {
      EXPECT_GT(peak, kFullLevel / 2) << c.hz << " Hz at " << c.rate << ": expected a tone";
    } else {
      EXPECT_EQ(peak, 0) << c.hz << " Hz at " << c.rate << ": expected silence, got peak " << peak;
    }
  }
}

TEST(SpeakerSynth, ToneHasItsPeriodAndLevel) {
  SpeakerSynth synth(kRate);
  synth.Set(0, 440);
  const auto s = Render(synth, 1000000);
  std::vector<std::size_t> rising;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) rising.push_back(i);
  }
  // Guards the front() and back() calls and the division by size - 1 below. The rise at sample 0
  // has no predecessor and is not counted, hence the tolerance of 1 on the count.
  ASSERT_GE(rising.size(), 430u);
  EXPECT_NEAR(static_cast<double>(rising.size()), 440, 1) << "rising zero crossings in 1 s";
  const double period =
      static_cast<double>(rising.back() - rising.front()) / static_cast<double>(rising.size() - 1);
  EXPECT_NEAR(period, kRate / 440.0, 0.05) << "expected a period of 100.2 samples";
  EXPECT_NEAR(Peak(s), kFullLevel, kFullLevel * 0.1);
}

TEST(SpeakerSynth, StartsAndStopsAreRampedWithoutJumps) {
  SpeakerSynth synth(kRate);
  synth.Set(10000, 1000);  // starts at sample 441
  synth.Set(30250, 0);     // stops at sample 1335, a quarter into a cycle: the wave is high
  const auto s = Render(synth, 50000);
  constexpr std::size_t kStart = 441;
  constexpr std::size_t kStop = 1335;
  constexpr int kRampSamples = 13;
  for (std::size_t i = 0; i < kStart; ++i) ASSERT_EQ(s[i], 0) << "sample " << i << " before start";
  // Linear ramps: the level moves by 1/13 a sample, up at the start, down at the stop.
  for (int k = 0; k < kRampSamples; ++k) {
    // For k = 0 the bound is 9830 / 13 + 1 = 757; the 1 allows for rounding.
    EXPECT_LE(std::abs(s[kStart + k]), kFullLevel * (k + 1) / kRampSamples + 1)
        << "start sample " << k << " rises too fast";
  }
  const int held = s[kStop - 1];
  ASSERT_GT(held, kFullLevel * 9 / 10) << "expected the wave high before the stop";
  // A linear fade leaves about 12/13 of the held level in its first sample; 10/13 also allows for
  // the wave's own fall.
  EXPECT_GE(s[kStop], held * 10 / kRampSamples) << "expected the stop to fade, not to cut";
  for (int k = 0; k < kRampSamples; ++k) {
    EXPECT_LE(std::abs(s[kStop + k]), held * (kRampSamples - 1 - k) / kRampSamples + 1)
        << "stop sample " << k << " falls too slowly";
  }
  EXPECT_EQ(Peak(s, kStop + kRampSamples), 0) << "expected silence after the stop's ramp";
}

TEST(SpeakerSynth, OneMillisecondBeepIsAudible) {
  SpeakerSynth synth(kRate);
  synth.Set(0, 2000);
  synth.Set(1000, 0);
  // The beep lasts 44 samples, two cycles of 22. The ramp takes 13 of them, so full level is
  // reached only in the later peaks and troughs.
  const int peak = Peak(Render(synth, 5000));
  EXPECT_GT(peak, kFullLevel * 8 / 10) << "expected the beep near full level, got " << peak;
}

TEST(SpeakerSynth, FrequencyChangeKeepsThePhase) {
  // At 7.5 ms a 100 Hz wave is in its low half; a phase kept through the
  // change to 200 Hz stays low, a restarted wave would jump high.
  SpeakerSynth synth(kRate);
  synth.Set(0, 100);
  synth.Set(7500, 200);
  const auto s = Render(synth, 10000);
  const std::size_t change = 331;  // the first sample at or after 7.5 ms
  // Twenty samples at 200 Hz are about a tenth of a cycle, so a wave that was at its lowest is
  // still below half level.
  for (std::size_t i = change - 3; i < change + 20; ++i) {
    EXPECT_LT(s[i], -kFullLevel / 2) << "sample " << i << " around the change";
  }
}

TEST(SpeakerSynth, StateReplacedWithinASampleIsNotHeard) {
  // Every 51 us a 2000 Hz tone, replaced 18 us later (less than the 22.7 us
  // of a sample) by 200 Hz: only the 200 Hz tone sounds.
  SpeakerSynth synth(kRate);
  for (Micros t = 0; t < 100000; t += 51) {
    synth.Set(t, 2000);
    synth.Set(t + 18, 200);
  }
  const auto s = Render(synth, 100000);
  int rising = 0;
  for (std::size_t i = 1; i < s.size(); ++i) rising += s[i - 1] < 0 && s[i] >= 0;
  // Were the 2000 Hz tone to drive the phase for its 18 of each 51 us, the count would be about
  // 83.
  EXPECT_NEAR(rising, 20, 1) << "expected 200 Hz for 0.1 s";
  EXPECT_GT(Peak(s), kFullLevel * 9 / 10);
}

TEST(SpeakerSynth, RenderingInPiecesMatchesOneCall) {
  SpeakerSynth whole(kRate);
  SpeakerSynth pieces(kRate);
  const std::pair<Micros, double> changes[] = {
      {1000, 523}, {1300, 0}, {1310, 880}, {7777, 12005}, {9000, 0}};
  for (auto [t, hz] : changes) {
    whole.Set(t, hz);
    pieces.Set(t, hz);
  }
  const auto expected = Render(whole, 12000);
  std::vector<std::int16_t> got;
  // Steps of 37 us yield one or two samples each, so the 13-sample ramps are split across calls.
  // The last step is 11988, so one more call is needed to reach 12000.
  for (Micros t = 0; t <= 12000; t += 37) pieces.RenderUntil(t, got);
  pieces.RenderUntil(12000, got);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace pc
