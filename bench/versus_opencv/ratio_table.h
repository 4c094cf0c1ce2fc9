// The side-by-side table: for each case, the median time of our core, of
// OpenCV and of the limit (memset or memcpy) where there is one, their
// ratios (above 1: ours is faster), and the pixels each side touched in one
// draw, so a reader sees that both did the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "raster/surface.h"

namespace bench {

// What one draw did, counted on the page before and after it.
struct PixelCounts {
  pc::raster::Touch touch;         // what our core reported
  std::uint64_t ours_changed = 0;  // pixels our draw changed
  std::uint64_t theirs_changed = 0;
  std::uint64_t differ = 0;  // pixels where the two pages differ afterwards
};

class RatioTable {
 public:
  void AddCase(const std::string& name, const std::string& label, const PixelCounts& pixels);
  // Takes the median of each benchmark's repetitions (or its only run).
  void Record(const benchmark::BenchmarkReporter::Run& run);
  // Prints the table in Markdown.
  void Print(std::FILE* out) const;

 private:
  struct Row {
    std::string name;
    std::string label;
    PixelCounts pixels;
  };
  double Time(const std::string& name, const char* side) const;

  std::vector<Row> rows_;
  std::map<std::string, double> ns_;  // "case/side" -> median nanoseconds
};

// The console reporter, also handing every run to the table.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  explicit TableReporter(RatioTable& table) : table_(table) {}
  void ReportRuns(const std::vector<Run>& runs) override;

 private:
  RatioTable& table_;
};

}  // namespace bench
