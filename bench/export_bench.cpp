// Export speed: whole recordings through the launcher, as a user makes them
// (`cartoons record NAME --out DIR --video` or `--gif`), of villages (35 s,
// a new picture at every page flip) and river (18.5 min, text screens and a
// slowly changing scene). Each reports `realtime_x`: virtual seconds
// recorded per wall second; the aim is 50 or more.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "clock/micros.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The virtual time of the run's end, from the last line of its trace.
double RunSeconds(const fs::path& trace) {
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  const std::size_t at = last.find("\"t_us\":");
  return at == std::string::npos ? 0 : std::stod(last.substr(at + 7)) / pc::kMicrosPerSecond;
}

bool Record(const std::string& name, const std::string& option, const fs::path& out) {
  std::vector<std::string> args = {
      CARTOONS_BIN_DIR "/cartoons", "record", name, "--out", out.string(), option};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Export(benchmark::State& state, const std::string& name, const std::string& option) {
  const fs::path out = fs::temp_directory_path() / ("export_bench_" + name);
  double virtual_s = 0, wall_s = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!Record(name, option, out)) {
      state.SkipWithError(("cartoons record " + name + " " + option + " failed").c_str());
      break;
    }
    wall_s += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    virtual_s += RunSeconds(out / "trace.jsonl");
  }
  std::error_code ignored;
  fs::remove_all(out, ignored);
  state.counters["virtual_s"] = virtual_s / static_cast<double>(state.iterations());
  state.counters["realtime_x"] = wall_s > 0 ? virtual_s / wall_s : 0;
}

BENCHMARK_CAPTURE(Export, villages_mp4, "villages", "--video")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, villages_gif, "villages", "--gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, river_mp4, "river", "--video")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(Export, river_gif, "river", "--gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
