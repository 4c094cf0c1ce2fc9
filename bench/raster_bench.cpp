// The drawing core on full-size pages: pixels written per second (items) and,
// for blocks, bytes moved per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "raster/raster.h"

namespace {

using pc::raster::Fill;
using pc::raster::LineStyle;
using pc::raster::Point;
using pc::raster::Surface;
using pc::raster::Touch;

// One byte per pixel, zeroed at construction. The surface holds a raw pointer into the vector, so
// pixels must stay declared before it, and the vector must not be resized afterwards. A copied
// Page would still draw into the original's memory.
struct Page {
  Page(int w, int h) : pixels(static_cast<std::size_t>(w) * h), surface{pixels.data(), w, h} {}
  std::vector<std::uint8_t> pixels;
  Surface surface;
};

// Takes totals over all iterations, since the library divides them by the measured time itself. A
// byte total of zero leaves the byte rate out of the report.
void Report(benchmark::State& state, std::uint64_t pixels, std::uint64_t bytes = 0) {
  state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
  if (bytes > 0) state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_ClearScreen640x480(benchmark::State& state) {
  Page page(640, 480);
  std::uint64_t pixels = 0;
  for (auto _ : state) {
    // The count comes from what the call reports as written, not from the page size; the other
    // benchmarks sum theirs the same way.
    pixels += pc::raster::ClearSurface(page.surface, 0).written;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels);
}
BENCHMARK(BM_ClearScreen640x480);

void BM_Bar640x350(benchmark::State& state) {
  Page page(640, 350);
  const Fill fill{pc::raster::FillPatternBits(static_cast<int>(state.range(0))), 9};
  std::uint64_t pixels = 0;
  for (auto _ : state) {
    // Both corners are inclusive, so 0..639 by 0..349 covers the whole page, 224000 pixels.
    pixels += pc::raster::FillRect(page.surface, {0, 0}, {639, 349}, fill).written;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels);
}
BENCHMARK(BM_Bar640x350)->Arg(1)->Arg(5);  // solid, back slashes

// A fan of lines from the centre to every tenth pixel of the border.
void BM_LineFan(benchmark::State& state) {
  Page page(640, 480);
  const LineStyle style{0xFFFF, static_cast<int>(state.range(0))};
  std::vector<Point> ends;
  // Gives 64 columns with two ends each; the rows below add 48 with two each, so one iteration
  // draws 224 lines. The corner (0, 0) is in both sets and is drawn twice.
  for (int x = 0; x < 640; x += 10) ends.insert(ends.end(), {{x, 0}, {x, 479}});
  for (int y = 0; y < 480; y += 10) ends.insert(ends.end(), {{0, y}, {639, y}});
  std::uint64_t pixels = 0;
  for (auto _ : state) {
    for (const Point& e : ends)
      pixels += pc::raster::DrawLine(page.surface, {320, 240}, e, 15, style).written;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels);
}
BENCHMARK(BM_LineFan)->Arg(1)->Arg(3);

// The whole page inside a frame, with a few islands to flow around.
void BM_FloodFillLargeRegion(benchmark::State& state) {
  Page page(640, 480);
  const LineStyle solid{};
  const Fill fill{pc::raster::FillPatternBits(static_cast<int>(state.range(0))), 1};
  std::uint64_t pixels = 0;
  for (auto _ : state) {
    // The last fill left its colour in the region, so the page is rebuilt before each one, with
    // the clock stopped to time the fill alone.
    state.PauseTiming();
    pc::raster::ClearSurface(page.surface, 0);
    const Point frame[] = {{1, 1}, {638, 1}, {638, 478}, {1, 478}};
    // The modulo joins the last corner to the first. The frame must be closed and in colour 15,
    // the border colour given to FloodFill, or the fill would leak to the page's edge.
    for (int i = 0; i < 4; ++i)
      pc::raster::DrawLine(page.surface, frame[i], frame[(i + 1) % 4], 15, solid);
    // Centres run from x = 80 to 555 in steps of 95 with a radius of 30, leaving gaps of about 35
    // pixels for the fill to pass through. The seed at (5, 5) lies outside them all.
    for (int k = 0; k < 6; ++k) {
      pc::raster::DrawEllipseArc(page.surface, {80 + 95 * k, 240}, 0, 360, 30, 60, 15, solid);
    }
    state.ResumeTiming();
    pixels += pc::raster::FloodFill(page.surface, {5, 5}, 15, fill).written;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels);
}
BENCHMARK(BM_FloodFillLargeRegion)->Arg(1)->Arg(11);  // solid, close dots

void BM_FillEllipse(benchmark::State& state) {
  Page page(640, 480);
  const Fill fill{pc::raster::FillPatternBits(1), 14};
  std::uint64_t pixels = 0;
  for (auto _ : state) {
    pixels += pc::raster::FillEllipse(page.surface, {320, 240}, 200, 150, fill, 15, {}).written;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels);
}
BENCHMARK(BM_FillEllipse);

void BM_FillSectorPartial(benchmark::State& state) {
  Page page(640, 480);
  const Fill fill{pc::raster::FillPatternBits(1), 14};
  std::uint64_t pixels = 0;
  for (auto _ : state) {
    // Same centre and radii as the full ellipse above, but sweeping only 270 of the 360 degrees.
    pixels +=
        pc::raster::FillSector(page.surface, {320, 240}, 30, 300, 200, 150, fill, 15, {}).written;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels);
}
BENCHMARK(BM_FillSectorPartial);

// Read a 215 x 126 block and put it back one pixel to the right.
void BM_BlockCopy215x126(benchmark::State& state) {
  Page page(640, 480);
  // Must hold the inclusive rectangle read below: 242 - 28 + 1 = 215 columns and 453 - 328 + 1 =
  // 126 rows, 27090 bytes.
  std::vector<std::uint8_t> block(215 * 126);
  std::uint64_t pixels = 0;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    const Touch r = pc::raster::ReadBlock(page.surface, {28, 328}, {242, 453}, block.data());
    const Touch w = pc::raster::WriteBlock(page.surface, {29, 328}, 215, 126, block.data(), 0);
    // A round trip counts both ways, pixels read plus pixels written, and the bytes likewise.
    pixels += r.read + w.written;
    bytes += r.bytes + w.bytes;
    benchmark::DoNotOptimize(page.pixels.data());
  }
  Report(state, pixels, bytes);
}
BENCHMARK(BM_BlockCopy215x126);

}  // namespace
