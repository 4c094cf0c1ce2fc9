// How long a seek takes to land, its picture on view, through the frontends
// as users get them: the page's (page_seeks.h) and the window's
// (window_seeks.h), each with the course the build recorded (courses.txt),
// paused. Three parts, each of which may be run alone (--only):
//
// - table: every cartoon under the default profile, the player's survey
//   first, then 20 moments spread evenly over the run (its recorded length,
//   or as far as the survey follows one that runs until a key), sought
//   forward one after the other from the start, then back from the end
//   (seek_round.h);
// - long: the two that run until a key, opened at 30, 60 and 120 minutes
//   (the run going there once, for real), then 20 moments back to the start
//   and forward again;
// - scrub: a long cartoon, aquarium and spaceship, the scrubber or the
//   window's bar dragged across the run and back in 10 s, 60 moves a second
//   (scrub_round.h).
//
// Pin it to one processor, the display's server too (scripts/bench.sh does):
//
//   taskset -c 3 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/seek_bench
//   taskset -c 3 build/bench/seek_bench --frontend page --only long [NAME...]
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "in_process_cartoons.h"
#include "page_scrub.h"
#include "page_seeks.h"
#include "scrub_round.h"
#include "seek_round.h"
#include "timeline/course_file.h"
#if SEEK_BENCH_WINDOW
#include "window_scrub.h"
#include "window_seeks.h"
#else
#define SEEK_BENCH_WINDOW 0
#endif

namespace {

using pc::Micros;
using pc::bench::ScrubTimes;
using pc::bench::SeekRound;
using pc::bench::SeekTimes;

constexpr const char* kProfile = "period";
constexpr std::array<const char*, 2> kLongCartoons = {"spinstar", "spaceship"};
constexpr std::array<int, 3> kLongMinutes = {30, 60, 120};
constexpr std::array<const char*, 3> kScrubCartoons = {"river", "aquarium", "spaceship"};

constexpr const char* kUsage =
    "usage: seek_bench [--frontend page|window|both] [--only PART[,PART...]] [NAME...]\n"
    "Times seeks forward and back through the page's frontend, the window's, or\n"
    "both (the default); the window needs a display (run it under xvfb-run).\n"
    "The parts (all by default): table, every cartoon's seeks over its run;\n"
    "long, spinstar and spaceship opened at 30, 60 and 120 minutes; scrub, the\n"
    "scrubber dragged across river, aquarium and spaceship for 10 s. NAMEs\n"
    "restrict every part to the cartoons named.\n";

struct Args {
  bool page = true;
  bool window = SEEK_BENCH_WINDOW;
  bool table = true;
  bool long_runs = true;
  bool scrub = true;
  std::vector<std::string> names;  // none: every cartoon
};

bool ParseOnly(std::string_view list, Args& args) {
  args.table = args.long_runs = args.scrub = false;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view part = list.substr(0, comma);
    if (part == "table") {
      args.table = true;
    } else if (part == "long") {
      args.long_runs = true;
    } else if (part == "scrub") {
      args.scrub = true;
    } else {
      std::fprintf(stderr, "seek_bench: --only takes table, long and scrub, not \"%.*s\"\n",
                   static_cast<int>(part.size()), part.data());
      return false;
    }
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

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
    } else if (arg == "--only") {
      if (i + 1 == argc) {
        std::fputs("seek_bench: --only needs table, long or scrub\n", stderr);
        return std::nullopt;
      }
      if (!ParseOnly(argv[++i], args)) return std::nullopt;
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
  return args;
}

// The cartoons of a part that the arguments leave in.
template <typename Names>
std::vector<std::string> Chosen(const Args& args, const Names& part) {
  std::vector<std::string> chosen;
  for (const auto& name : part) {
    if (args.names.empty() ||
        std::find(args.names.begin(), args.names.end(), name) != args.names.end()) {
      chosen.emplace_back(name);
    }
  }
  return chosen;
}

std::vector<std::string> EveryCartoon() {
  std::vector<std::string> names;
  for (const auto& c : pc::testing::InProcessCartoons()) names.push_back(c.name);
  return names;
}

std::string Minutes(Micros run) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(run / 60000000),
                static_cast<long long>(run / 1000000 % 60));
  return text;
}

std::string RunText(const pc::RunMap& course) {
  return Minutes(pc::bench::RunToSeekOver(course)) + (course.end() ? "" : " (no end)");
}

// What a frontend is asked to play: one of the three parts' runs.
struct Play {
  const pc::testing::InProcessCartoon& cartoon;
  pc::MachineSettings settings;
  pc::PlayerOptions options;
};

std::optional<Play> PlayOf(const std::string& name) {
  pc::MachineSettings settings = pc::testing::CartoonSettings(name, kProfile);
  const std::optional<pc::RunMap> course = pc::ReadKnownCourse(settings.driver_dir, name, kProfile);
  if (!course) {
    std::fprintf(stderr, "seek_bench: %s: no course recorded in %s/%s for the %s profile\n",
                 name.c_str(), settings.driver_dir.c_str(), pc::kCourseFileName, kProfile);
    return std::nullopt;
  }
  return Play{pc::testing::FindInProcessCartoon(name), std::move(settings),
              pc::PlayerOptions{.paused = true, .known_course = *course}};
}

// One frontend's ways of playing the parts.
struct Frontend {
  const char* name;
  std::optional<SeekTimes> (*seek)(const Play&, SeekRound);
  std::optional<ScrubTimes> (*scrub)(const Play&, Micros run);
};

std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ms);
  return text;
}

std::string Within(const std::vector<double>& ms) {
  return std::to_string(pc::bench::WithinRetrace(ms)) + " of " + std::to_string(ms.size());
}

void Append(std::vector<double>& to, const std::vector<double>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

bool Table(FILE* out, const Frontend& frontend, const std::vector<std::string>& names) {
  std::fprintf(out, "\n%s: the table\n\n", frontend.name);
  std::fprintf(out,
               "| cartoon | run | survey ms | forward median ms | forward worst ms | back median "
               "ms | back worst ms | first visits | first visit worst ms |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  std::vector<double> all;
  std::vector<double> first;
  std::vector<std::string> elsewhere;
  for (const std::string& name : names) {
    const std::optional<Play> play = PlayOf(name);
    if (!play) return false;
    const std::optional<SeekTimes> times = frontend.seek(
        *play, SeekRound::Table(pc::bench::RunToSeekOver(play->options.known_course)));
    if (!times) return false;
    std::fprintf(
        out, "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %zu | %s |\n", name.c_str(),
        RunText(play->options.known_course).c_str(), times->survey_ms,
        pc::bench::Median(times->forward), pc::bench::Worst(times->forward),
        pc::bench::Median(times->back), pc::bench::Worst(times->back), times->first_visits.size(),
        times->first_visits.empty() ? "-" : Ms(pc::bench::Worst(times->first_visits)).c_str());
    std::fflush(out);
    Append(all, times->forward);
    Append(all, times->back);
    Append(first, times->first_visits);
    for (const SeekTimes::Elsewhere& e : times->elsewhere) {
      elsewhere.push_back(name + ": to " + std::to_string(e.sought) + " us landed at " +
                          std::to_string(e.landed) + " us");
    }
  }
  std::fprintf(out,
               "\n%s, the %zu seeks over ground a run had been over: median %.1f ms, worst %.1f "
               "ms; %s within one retrace of 60 Hz (16.7 ms)\n",
               frontend.name, all.size(), pc::bench::Median(all), pc::bench::Worst(all),
               Within(all).c_str());
  if (!first.empty()) {
    std::fprintf(out,
                 "%s, the %zu first visits (ground no run had been over, run for real): median "
                 "%.1f ms, worst %.1f ms; %s within one retrace\n",
                 frontend.name, first.size(), pc::bench::Median(first), pc::bench::Worst(first),
                 Within(first).c_str());
  }
  for (const std::string& e : elsewhere) {
    std::fprintf(out, "a seek elsewhere than asked: %s\n", e.c_str());
  }
  return true;
}

bool LongRuns(FILE* out, const Frontend& frontend, const std::vector<std::string>& names) {
  std::fprintf(out, "\n%s: long runs\n\n", frontend.name);
  std::fprintf(out,
               "| cartoon | opened at | survey ms | first visit ms | back median ms | back worst "
               "ms | forward median ms | forward worst ms | within one retrace |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  std::vector<double> all;
  std::size_t out_of_reach = 0;
  for (const std::string& name : names) {
    for (const int minutes : kLongMinutes) {
      const std::optional<Play> play = PlayOf(name);
      if (!play) return false;
      const Micros run = minutes * 60 * pc::kMicrosPerSecond;
      const std::optional<SeekTimes> times = frontend.seek(*play, SeekRound::Long(run));
      if (!times) return false;
      std::vector<double> seeks = times->back;
      Append(seeks, times->forward);
      std::string within = Within(seeks);
      if (times->out_of_reach > 0)
        within += " (" + std::to_string(times->out_of_reach) + " past the bar)";
      if (!times->first_visits.empty()) {
        within += " (" + std::to_string(times->first_visits.size()) + " more first visits)";
      }
      std::fprintf(out, "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %s |\n",
                   name.c_str(), Minutes(run).c_str(), times->survey_ms,
                   times->opening_ms.value_or(0), pc::bench::Median(times->back),
                   pc::bench::Worst(times->back), pc::bench::Median(times->forward),
                   pc::bench::Worst(times->forward), within.c_str());
      std::fflush(out);
      Append(all, seeks);
      out_of_reach += times->out_of_reach;
    }
  }
  std::fprintf(out,
               "\n%s, the %zu seeks of the long runs after their first visit: median %.1f ms, "
               "worst %.1f ms; %s within one retrace of 60 Hz (16.7 ms)\n",
               frontend.name, all.size(), pc::bench::Median(all), pc::bench::Worst(all),
               Within(all).c_str());
  if (out_of_reach > 0) {
    std::fprintf(out, "%s: %zu moments lay past the bar's span and were not sought\n",
                 frontend.name, out_of_reach);
  }
  return true;
}

bool Scrubs(FILE* out, const Frontend& frontend, const std::vector<std::string>& names) {
  std::fprintf(out, "\n%s: the scrubber dragged across the run and back in 10 s\n\n",
               frontend.name);
  std::fprintf(out,
               "| cartoon | run | moves | pictures landed forward / back | pictures per s | lag "
               "median ms | lag worst ms | pointer ahead median s | pointer ahead worst s | "
               "settle ms |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const std::string& name : names) {
    const std::optional<Play> play = PlayOf(name);
    if (!play) return false;
    const std::optional<ScrubTimes> times =
        frontend.scrub(*play, pc::bench::RunToSeekOver(play->options.known_course));
    if (!times) return false;
    const std::size_t landed = times->landed_forward + times->landed_back;
    const std::string settle = times->settle_ms ? Ms(*times->settle_ms) : "did not land";
    std::fprintf(
        out, "| %s | %s | %zu | %zu / %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %s |\n",
        name.c_str(), RunText(play->options.known_course).c_str(), times->moves,
        times->landed_forward, times->landed_back,
        static_cast<double>(landed) * pc::bench::ScrubRound::kRate / pc::bench::ScrubRound::kMoves,
        pc::bench::Median(times->lag_ms), pc::bench::Worst(times->lag_ms),
        pc::bench::Median(times->behind_s), pc::bench::Worst(times->behind_s), settle.c_str());
    std::fflush(out);
    if (times->elsewhere > 0) {
      std::fprintf(out, "%s: %zu pictures landed at a moment no move was sent to\n", name.c_str(),
                   times->elsewhere);
    }
  }
  return true;
}

bool AllParts(FILE* out, const Frontend& frontend, const Args& args) {
  if (args.table && !Table(out, frontend, args.names.empty() ? EveryCartoon() : args.names)) {
    return false;
  }
  if (args.long_runs && !LongRuns(out, frontend, Chosen(args, kLongCartoons))) return false;
  return !args.scrub || Scrubs(out, frontend, Chosen(args, kScrubCartoons));
}

const Frontend kPage{
    "page",
    [](const Play& play, SeekRound round) -> std::optional<SeekTimes> {
      return pc::bench::SeekOnPage(play.cartoon, play.settings, play.options, std::move(round));
    },
    [](const Play& play, Micros run) -> std::optional<ScrubTimes> {
      return pc::bench::ScrubOnPage(play.cartoon, play.settings, play.options, run);
    }};

#if SEEK_BENCH_WINDOW
const Frontend kWindow{"window",
                       [](const Play& play, SeekRound round) {
                         return pc::bench::SeekInWindow(play.cartoon, play.settings, play.options,
                                                        std::move(round));
                       },
                       [](const Play& play, Micros) {
                         return pc::bench::ScrubInWindow(play.cartoon, play.settings, play.options);
                       }};
#endif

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
  if (args->page) timed = AllParts(table, kPage, *args);
#if SEEK_BENCH_WINDOW
  if (timed && args->window) timed = AllParts(table, kWindow, *args);
#endif
  std::fclose(table);
  return timed ? 0 : 1;
}
