// raster_vs_opencv: every case of cases.h drawn by our core, by OpenCV (one
// thread) and, where there is one, by its memset or memcpy limit, on the same
// 640 x 480 8-bit page; then a table of the medians, their ratios and the
// pixels each side touched.
//
// By default each benchmark runs 15 repetitions of at least 0.05 s and
// reports their aggregates; any Google Benchmark flag given overrides that
// (--benchmark_filter=flood, --benchmark_repetitions=5, ...).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "cases.h"
#include "page.h"
#include "raster/flood_fill.h"
#include "ratio_table.h"

namespace bench {
namespace {

// Satisfied only by cases with a static Limit taking a page pointer and an int. LineDiagonal has
// none, for example, so it gets no limit benchmark.
template <class Case>
concept HasLimit = requires(std::uint8_t* page) {
  Case::Limit(page, 0);
};

// Compares byte by byte over the length of `a`, so `b` must be at least as long; pages here always
// match in size.
std::uint64_t Changed(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::uint64_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

// Draws once per side on two fresh pages, outside any timing, with i = 0, so the flood fills use
// colour 1.
template <class Case>
PixelCounts CountPixels() {
  Page ours;
  Page theirs;
  Case::Prepare(ours);
  Case::Prepare(theirs);
  // Copied after Prepare, so frames and backgrounds drawn there don't count as changed. One copy
  // serves both pages because Prepare gives them the same content.
  const std::vector<std::uint8_t> before = ours.bytes;
  PixelCounts counts;
  Surface s = ours.surface();
  counts.touch = Case::Ours(s, 0);
  cv::Mat m = theirs.mat();
  Case::Theirs(m, 0);
  counts.ours_changed = Changed(before, ours.bytes);
  counts.theirs_changed = Changed(before, theirs.bytes);
  counts.differ = Changed(ours.bytes, theirs.bytes);
  return counts;
}

// Counts the pixels at once, whatever the filter later selects, but only registers the timed
// loops, which run from main.
template <class Case>
void Register(RatioTable& table) {
  table.AddCase(Case::kName, Case::kLabel, CountPixels<Case>());
  const std::string name = Case::kName;
  benchmark::RegisterBenchmark((name + "/ours").c_str(), [](benchmark::State& state) {
    Page page;
    Case::Prepare(page);
    Surface s = page.surface();
    // Counts on across the loop without resetting the page: flood fills get colours 1, 2, 1, ...,
    // so each draw has a region to refill.
    int i = 0;
    for (auto _ : state) {
      Touch touch = Case::Ours(s, i++);
      benchmark::DoNotOptimize(touch);
      // Makes the compiler treat the page's bytes as read, so it can't drop the draw's writes.
      benchmark::ClobberMemory();
    }
  });
  benchmark::RegisterBenchmark((name + "/opencv").c_str(), [](benchmark::State& state) {
    Page page;
    Case::Prepare(page);
    cv::Mat m = page.mat();
    int i = 0;
    for (auto _ : state) {
      Case::Theirs(m, i++);
      benchmark::ClobberMemory();
    }
  });
  if constexpr (HasLimit<Case>) {
    benchmark::RegisterBenchmark((name + "/limit").c_str(), [](benchmark::State& state) {
      Page page;
      Case::Prepare(page);
      int i = 0;
      for (auto _ : state) {
        Case::Limit(page.data(), i++);
        benchmark::ClobberMemory();
      }
    });
  }
}

// The fold runs left to right, so the list's order is the order of registration. It also matters
// for blocks: a put-only case writes what its size's shared buffer holds, first filled when the
// earlier read-and-put case is counted.
template <class... Cases>
void RegisterAll(RatioTable& table) {
  (Register<Cases>(table), ...);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  cv::setNumThreads(1);
  std::vector<std::string> defaults = {"--benchmark_repetitions=15", "--benchmark_min_time=0.05",
                                       "--benchmark_report_aggregates_only=true"};
  std::vector<char*> args = {argv[0]};
  // The pointers lead into `defaults`, which must stay alive and unchanged while the flags are
  // parsed. User flags follow, and the last value wins: --benchmark_repetitions=5 replaces 15.
  for (std::string& d : defaults) args.push_back(d.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  // Initialize has removed the flags it knows and lowered `count`, so anything left after the
  // program name is an error.
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  using namespace bench;
  RatioTable table;
  RegisterAll<ClearPage, BarFullScreen, Bar121x201, LineDiagonal, LineShort, CircleOutline,
              EllipseOutline, FilledEllipseSmall, FilledEllipseLarge, FilledTriangleSmall,
              FilledTriangleLarge, ConvexTriangleSmall, ConvexTriangleLarge, FloodWholeScreen<>,
              FloodRegion<>, FloodWholeScreen<true>, FloodRegion<true>, BigBlockReadPut,
              SmallBlockReadPut, BigBlockRead, BigBlockPut, SmallBlockRead, SmallBlockPut>(table);
  std::printf("The flood fill runs in its %s build.\n",
              pc::raster::InstructionSetName(pc::raster::FloodFillInstructionSets().front()));
  // Keeps a reference to `table` and fills in its times during the run, so Print must come
  // afterwards.
  TableReporter reporter(table);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  table.Print(stdout);
  benchmark::Shutdown();
  return 0;
}
