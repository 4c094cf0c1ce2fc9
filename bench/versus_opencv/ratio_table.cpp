/*
 * Collects benchmark results and prints them as one Markdown row per case. AddCase fixes the rows
 * and their order, while TableReporter passes each finished run to Record, which files its time
 * under "case/side". Print joins the two by name, so it has to come after the benchmarks have run.
 */
#include "ratio_table.h"

#include <string>

namespace bench {

void RatioTable::AddCase(const std::string& name, const std::string& label,
                         const PixelCounts& pixels) {
  rows_.push_back({name, label, pixels});
}

void RatioTable::Record(const benchmark::BenchmarkReporter::Run& run) {
  using Run = benchmark::BenchmarkReporter::Run;
  // With repetitions only the median aggregate is kept, and mean, deviation and the rest are
  // passed over. Without repetitions there are no aggregates, so the single iteration run stands
  // in.
  const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
  const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
  if (run.error_occurred || !(median || single)) return;
  const double to_ns = run.time_unit == benchmark::kNanosecond    ? 1.0
                       : run.time_unit == benchmark::kMicrosecond ? 1e3
                       : run.time_unit == benchmark::kMillisecond ? 1e6
                                                                  : 1e9;
  // The adjusted time is per iteration in the run's own unit: 2.5 in microseconds is stored as
  // 2500. The function name is the registered name without the suffixes the library adds for flags
  // such as the minimum time.
  ns_[run.run_name.function_name] = run.GetAdjustedRealTime() * to_ns;
}

double RatioTable::Time(const std::string& name, const char* side) const {
  const auto it = ns_.find(name + "/" + side);
  // Zero means not measured, and Nanos, Ratio and Print all rely on that.
  return it == ns_.end() ? 0 : it->second;
}

namespace {

std::string Nanos(double ns) {
  if (ns <= 0) return "-";
  char text[32];
  // Short times keep one decimal: 12.34 gives "12.3", 1234.6 gives "1235".
  std::snprintf(text, sizeof text, ns < 100 ? "%.1f" : "%.0f", ns);
  return text;
}

std::string Ratio(double numerator, double denominator) {
  if (numerator <= 0 || denominator <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", numerator / denominator);
  return text;
}

}  // namespace

void RatioTable::Print(std::FILE* out) const {
  std::fprintf(out,
               "\n| case | ours ns | OpenCV ns | OpenCV / ours | limit ns | limit / ours "
               "| Touch written / read | changed: ours | changed: OpenCV | pixels differing |\n"
               "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Row& row : rows_) {
    const double ours = Time(row.name, "ours");
    const double theirs = Time(row.name, "opencv");
    const double limit = Time(row.name, "limit");
    // The rows exist for all registered cases, even those a benchmark filter left without a time.
    if (ours <= 0 && theirs <= 0 && limit <= 0) continue;  // filtered out
    const PixelCounts& p = row.pixels;
    std::fprintf(out, "| %s | %s | %s | %s | %s | %s | %llu / %llu | %llu | %llu | %llu |\n",
                 row.label.c_str(), Nanos(ours).c_str(), Nanos(theirs).c_str(),
                 Ratio(theirs, ours).c_str(), Nanos(limit).c_str(), Ratio(limit, ours).c_str(),
                 static_cast<unsigned long long>(p.touch.written),
                 static_cast<unsigned long long>(p.touch.read),
                 static_cast<unsigned long long>(p.ours_changed),
                 static_cast<unsigned long long>(p.theirs_changed),
                 static_cast<unsigned long long>(p.differ));
  }
}

void TableReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) table_.Record(run);
}

}  // namespace bench
