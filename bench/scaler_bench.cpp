// The scaler, as a changed frame costs it: a whole 640 x 350 picture, every
// row different from the last, scaled to the window's default and the
// monitor look's video size, plain and under the monitor's look, and one
// frame whose change covers a tenth of the rows (a figure moving).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "picture/scaler.h"

namespace {

// Columns of the 16 default colours, shifted by `phase` each row.
pc::RgbImage Stripes(int phase) {
  static constexpr std::uint8_t kLevels[] = {0, 85, 170, 255};
  pc::RgbImage image;
  image.Resize(640, 350);
  std::uint8_t* p = image.rgb.data();
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int c = (x / 3 + y + phase) & 15;
      *p++ = kLevels[c & 3];
      *p++ = kLevels[(c >> 2) & 3];
      *p++ = kLevels[(c >> 1) & 3];
    }
  }
  return image;
}

void BM_ScaleChangedFrame(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = w * 3 / 4;
  const bool monitor = state.range(1) != 0;
  const int changed_rows = static_cast<int>(state.range(2));
  pc::Scaler scaler({pc::ScaleFilter::kEven, monitor}, pc::PixelLayout::kXrgb32);
  scaler.SetOutputSize(w, h);
  pc::RgbImage frames[2] = {Stripes(0), Stripes(0)};
  // The second frame differs in its first `changed_rows` rows.
  const pc::RgbImage other = Stripes(1);
  std::copy_n(other.rgb.begin(), changed_rows * 640 * 3, frames[1].rgb.begin());
  scaler.Update(frames[0]);
  int i = 0;
  for (auto _ : state) {
    i ^= 1;
    benchmark::DoNotOptimize(scaler.Update(frames[i]));
  }
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + (monitor ? " monitor" : "") + ", " +
                 std::to_string(changed_rows) + " rows changed");
}
BENCHMARK(BM_ScaleChangedFrame)
    ->Args({960, 0, 350})
    ->Args({960, 1, 350})
    ->Args({960, 0, 35})
    ->Args({1440, 0, 350})
    ->Args({1440, 1, 350})
    ->Args({1920, 0, 350})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
