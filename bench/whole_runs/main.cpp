// whole_runs: records every cartoon headless through the launcher, under the
// default machine profile, without video, one after the other, and prints for
// each and for the whole collection how many seconds of cartoon (virtual
// time, from the trace's last event) were recorded per second of wall time,
// with the processor time and the peak resident memory of a run.
//
// Every blocking wait is answered as the launcher does by default (Enter
// after 1 s). spinstar and spaceship wait for a key without a blocking wait,
// so they get a key script: spinstar a Space after 20 s of its star,
// spaceship a Space at 8 s, 2 s after its title has appeared.
//
//   whole_runs [--launcher PATH]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_run.h"
#include "manifest.h"

namespace {

namespace fs = std::filesystem;

struct KeyScript {
  std::string_view cartoon;
  std::string_view keys;
};
constexpr KeyScript kKeyScripts[] = {{"spinstar", "20s:Space"}, {"spaceship", "8s:Space"}};

std::string_view KeysFor(std::string_view cartoon) {
  for (const KeyScript& k : kKeyScripts) {
    if (k.cartoon == cartoon) return k.keys;
  }
  return {};
}

// The virtual time of a recording's last event, in seconds; negative when the
// trace cannot be read.
double LastEventSeconds(const fs::path& trace) {
  std::ifstream in(trace);
  std::string line, last;
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  const std::string key = "\"t_us\":";
  const std::size_t at = last.find(key);
  if (at == std::string::npos) return -1;
  return std::stod(last.substr(at + key.size())) / 1e6;
}

int Usage(const char* error) {
  std::fprintf(stderr, "whole_runs: %s\nusage: whole_runs [--launcher PATH]\n", error);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string launcher = CARTOONS_BIN_DIR "/cartoons";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf(
          "usage: whole_runs [--launcher PATH]\n"
          "Records every cartoon headless (default profile, no video) and prints\n"
          "seconds of cartoon per wall second, processor time and peak memory.\n");
      return 0;
    }
    if (arg == "--launcher") {
      if (i + 1 == argc) return Usage("--launcher needs a PATH");
      launcher = argv[++i];
    } else {
      return Usage(("unknown argument \"" + std::string(arg) + "\"").c_str());
    }
  }
  std::error_code ec;
  if (!fs::is_regular_file(launcher, ec)) {
    return Usage(("no launcher at " + launcher).c_str());
  }
  char pattern[] = "/tmp/whole_runs.XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) return Usage("cannot create a directory in /tmp");
  const fs::path out_root = made;

  std::printf(
      "| cartoon | keys | cartoon s | wall s | CPU s | cartoon s / wall s | peak MiB |\n"
      "|---|---|---:|---:|---:|---:|---:|\n");
  double total_virtual = 0, total_wall = 0, total_cpu = 0;
  long peak_kb = 0;
  bool failed = false;
  for (const cartoons::Cartoon& cartoon : cartoons::Manifest()) {
    const std::string name(cartoon.name);
    const fs::path out = out_root / name;
    std::vector<std::string> args = {launcher, "record", name, "--out", out.string()};
    const std::string_view keys = KeysFor(cartoon.name);
    if (!keys.empty()) args.insert(args.end(), {"--keys", std::string(keys)});
    bench::ChildRun run;
    std::string error;
    if (!bench::RunChild(args, run, error)) {
      std::fprintf(stderr, "whole_runs: %s\n", error.c_str());
      failed = true;
      break;
    }
    const double virtual_s = LastEventSeconds(out / "trace.jsonl");
    if (run.exit_code != 0 || virtual_s < 0) {
      std::fprintf(stderr, "whole_runs: %s ended with exit code %d%s\n", name.c_str(),
                   run.exit_code, virtual_s < 0 ? " and no trace" : "");
      failed = true;
    }
    fs::remove_all(out, ec);
    std::printf("| %s | %s | %.1f | %.3f | %.3f | %.0f | %.1f |\n", name.c_str(),
                keys.empty() ? "default" : std::string(keys).c_str(), virtual_s, run.wall_s,
                run.cpu_s, virtual_s / run.wall_s, run.peak_kb / 1024.0);
    total_virtual += virtual_s;
    total_wall += run.wall_s;
    total_cpu += run.cpu_s;
    peak_kb = std::max(peak_kb, run.peak_kb);
  }
  fs::remove_all(out_root, ec);
  std::printf("| all %zu | | %.1f | %.3f | %.3f | %.0f | %.1f |\n", cartoons::Manifest().size(),
              total_virtual, total_wall, total_cpu, total_virtual / total_wall, peak_kb / 1024.0);
  return failed ? 1 : 0;
}
