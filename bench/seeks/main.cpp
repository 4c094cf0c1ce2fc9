// How long a seek takes to land, its picture on view, in every cartoon under
// the default profile, through the frontends as users get them: the page's
// (page_seeks.h) and the window's (window_seeks.h), each with the course the
// build recorded (courses.txt), paused: the player's survey first, then 20
// moments spread evenly over the run (its recorded length, or as far as the
// survey follows one that runs until a key), sought forward one after the
// other from the start, then back from the end (seek_round.h). Pin it to one
// processor, the display's server too (scripts/bench.sh does):
//
//   taskset -c 3 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/seek_bench
//   taskset -c 3 build/bench/seek_bench --frontend page [NAME...]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "in_process_cartoons.h"
#include "page_seeks.h"
#include "seek_round.h"
#include "timeline/course_file.h"
#if SEEK_BENCH_WINDOW
#include "window_seeks.h"
#else
#define SEEK_BENCH_WINDOW 0
#endif

namespace {

using pc::Micros;
using pc::bench::SeekTimes;

constexpr const char* kProfile = "period";
constexpr const char* kUsage =
    "usage: seek_bench [--frontend page|window|both] [NAME...]\n"
    "Times seeks forward and back in each cartoon named (every one by default)\n"
    "through the page's frontend, the window's, or both (the default); the\n"
    "window needs a display (run it under xvfb-run).\n";

struct Args {
  bool page = true;
  bool window = SEEK_BENCH_WINDOW;
  std::vector<std::string> names;
};

std::optional<Args> ParseArgs(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--frontend") {
      if (i + 1 == argc) {
        std::fputs("seek_bench: --frontend needs page, window or both\n", stderr);
        return std::nullopt;
      }
      const std::string_view which = argv[++i];
      if (which != "page" && which != "window" && which != "both") {
        std::fprintf(stderr, "seek_bench: --frontend is page, window or both, not \"%s\"\n",
                     argv[i]);
        return std::nullopt;
      }
      args.page = which != "window";
      args.window = which != "page";
#if !SEEK_BENCH_WINDOW
      if (args.window) {
        std::fputs("seek_bench: this build has no window frontend\n", stderr);
        return std::nullopt;
      }
#endif
    } else if (arg.starts_with("-")) {
      std::fprintf(stderr, "seek_bench: unknown option \"%s\"\n", argv[i]);
      return std::nullopt;
    } else {
      args.names.emplace_back(arg);
    }
  }
  for (const std::string& name : args.names) {
    try {
      pc::testing::FindInProcessCartoon(name);
    } catch (const std::out_of_range&) {
      std::fprintf(stderr, "seek_bench: no cartoon named \"%s\"\n", name.c_str());
      return std::nullopt;
    }
  }
  if (args.names.empty()) {
    for (const auto& c : pc::testing::InProcessCartoons()) args.names.push_back(c.name);
  }
  return args;
}

std::string RunText(const pc::RunMap& course) {
  const Micros run = pc::bench::RunToSeekOver(course);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld%s", static_cast<long long>(run / 60000000),
                static_cast<long long>(run / 1000000 % 60), course.end() ? "" : " (no end)");
  return text;
}

// One frontend's table; false when a run could not be timed.
template <typename SeekIn>
bool Table(FILE* out, const char* frontend, const Args& args, SeekIn seek_in) {
  std::fprintf(out, "\n%s\n\n", frontend);
  std::fprintf(
      out,
      "| cartoon | run | survey ms | forward median ms | forward worst ms | back median ms | "
      "back worst ms |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|\n");
  std::vector<double> all;
  std::vector<std::string> elsewhere;
  for (const std::string& name : args.names) {
    const pc::testing::InProcessCartoon& cartoon = pc::testing::FindInProcessCartoon(name);
    const pc::MachineSettings settings = pc::testing::CartoonSettings(name, kProfile);
    const std::optional<pc::RunMap> course =
        pc::ReadKnownCourse(settings.driver_dir, name, kProfile);
    if (!course) {
      std::fprintf(stderr, "seek_bench: %s: no course recorded in %s/%s for the %s profile\n",
                   name.c_str(), settings.driver_dir.c_str(), pc::kCourseFileName, kProfile);
      return false;
    }
    const std::optional<SeekTimes> times =
        seek_in(cartoon, settings, pc::PlayerOptions{.paused = true, .known_course = *course});
    if (!times) return false;
    std::fprintf(out, "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", name.c_str(),
                 RunText(*course).c_str(), times->survey_ms, pc::bench::Median(times->forward),
                 pc::bench::Worst(times->forward), pc::bench::Median(times->back),
                 pc::bench::Worst(times->back));
    std::fflush(out);
    all.insert(all.end(), times->forward.begin(), times->forward.end());
    all.insert(all.end(), times->back.begin(), times->back.end());
    for (const SeekTimes::Elsewhere& e : times->elsewhere) {
      elsewhere.push_back(name + ": to " + std::to_string(e.sought) + " us landed at " +
                          std::to_string(e.landed) + " us");
    }
  }
  const auto within =
      std::count_if(all.begin(), all.end(), [](double ms) { return ms <= 1000.0 / 60; });
  std::fprintf(
      out,
      "\n%s, all %zu seeks: median %.1f ms, worst %.1f ms; %zu within one retrace of 60 Hz "
      "(16.7 ms)\n",
      frontend, all.size(), pc::bench::Median(all), pc::bench::Worst(all),
      static_cast<std::size_t>(within));
  for (const std::string& e : elsewhere) {
    std::fprintf(out, "a seek elsewhere than asked: %s\n", e.c_str());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  const std::optional<Args> args = ParseArgs(argc, argv);
  if (!args) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // A benchmark makes no sound.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#if SEEK_BENCH_WINDOW
  if (args->window && !pc::bench::WindowSeeksPossible()) {
    std::fputs(
        "seek_bench: no display for the window: run it under xvfb-run, or give "
        "--frontend page\n",
        stderr);
    return 2;
  }
#endif
  pc::testing::RunInBinDirectory();
  // The tables go to standard output as it was; the cartoons' console text,
  // which the hosts write there, goes nowhere.
  FILE* const table = fdopen(dup(STDOUT_FILENO), "w");
  if (table == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr) {
    std::perror("seek_bench: standard output");
    return 1;
  }
  bool timed = true;
  if (args->page) {
    timed = Table(
        table, "page", *args, [](const auto& cartoon, const auto& settings, const auto& options) {
          return std::optional<SeekTimes>(pc::bench::SeekOnPage(cartoon, settings, options));
        });
  }
#if SEEK_BENCH_WINDOW
  if (timed && args->window) timed = Table(table, "window", *args, pc::bench::SeekInWindow);
#endif
  std::fclose(table);
  return timed ? 0 : 1;
}
