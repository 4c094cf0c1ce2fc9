// The speaker synthesiser: a long silent run must cost next to nothing, a
// tone a small fraction of real time.
#include <benchmark/benchmark.h>

#include "speaker/synth.h"

namespace {

using pc::kMicrosPerSecond;

void BM_SynthSilentHalfHour(benchmark::State& state) {
  std::vector<std::int16_t> out;
  for (auto _ : state) {
    pc::SpeakerSynth synth(44100);
    out.clear();
    // Rendered in one-second pieces, as a recorder streams it.
    for (pc::Micros t = kMicrosPerSecond; t <= 30 * 60 * kMicrosPerSecond; t += kMicrosPerSecond) {
      synth.RenderUntil(t, out);
      out.clear();
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SynthSilentHalfHour)->Unit(benchmark::kMillisecond);

void BM_SynthToneOneMinute(benchmark::State& state) {
  std::vector<std::int16_t> out;
  for (auto _ : state) {
    pc::SpeakerSynth synth(44100);
    synth.Set(0, 440);
    for (pc::Micros t = kMicrosPerSecond; t <= 60 * kMicrosPerSecond; t += kMicrosPerSecond) {
      synth.RenderUntil(t, out);
      out.clear();
    }
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SynthToneOneMinute)->Unit(benchmark::kMillisecond);

}  // namespace
