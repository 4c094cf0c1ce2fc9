// What a player hands a resumed run, two hours into a cartoon whose picture
// changes every third retrace, with as many checkpoints as it keeps: the
// bytes go to the resumed run within the retrace a seek lands in, so they
// must cost a small part of it.
#include <benchmark/benchmark.h>

#include "timeline/player_knowledge.h"

namespace {

using pc::Micros;

pc::PlayerKnowledge TwoHoursIn() {
  pc::PlayerKnowledge k;
  const Micros retrace = 14286;
  Micros before = 0;
  for (Micros t = retrace; t < 7200 * pc::kMicrosPerSecond; t += retrace) {
    k.changes.Saw(before, t, (t / retrace) % 3 == 0);
    before = t;
  }
  k.keys.Reach(before);
  for (std::size_t i = 0; i < pc::CheckpointBook::kMost; ++i) {
    k.checkpoints.Add(k.checkpoints.Name(), static_cast<Micros>(i) * 14 * pc::kMicrosPerSecond,
                      k.keys, std::nullopt);
  }
  k.phase = pc::CatchingUp{3600 * pc::kMicrosPerSecond};
  return k;
}

void BM_KnowledgeEncodeTwoHoursIn(benchmark::State& state) {
  const pc::PlayerKnowledge k = TwoHoursIn();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> encoded = pc::EncodeKnowledge(k);
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_KnowledgeEncodeTwoHoursIn)->Unit(benchmark::kMillisecond);

void BM_KnowledgeDecodeTwoHoursIn(benchmark::State& state) {
  const std::vector<std::uint8_t> encoded = pc::EncodeKnowledge(TwoHoursIn());
  for (auto _ : state) {
    pc::Expected<pc::PlayerKnowledge> k = pc::DecodeKnowledge(encoded);
    if (!k) state.SkipWithError(k.error().message.c_str());
    benchmark::DoNotOptimize(&*k);
  }
}
BENCHMARK(BM_KnowledgeDecodeTwoHoursIn)->Unit(benchmark::kMillisecond);

}  // namespace
