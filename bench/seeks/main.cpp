// How long a seek takes to land, its picture on view, through the window as
// users get it (window_seeks.h: the run apart, with its checkpoints), with
// the course the build recorded (courses.txt), paused. The page keeps its
// checkpoints in the browser alone, and is timed there
// (web/tests/measure-seeks.mjs). Three sections, each of which may be run alone (--only):
//
// - table: every cartoon under the default profile, the player's survey
//   first, then 20 moments spread evenly over the run (its recorded length,
//   or as far as the survey follows one that runs until a key), sought
//   forward one after the other from the start, then back from the end
//   (seek_round.h);
// - long: the two that run until a key, opened at 30, 60 and 120 minutes
//   (the run going there once, for real), then 20 moments back to the start
//   and forward again;
// - scrub: river (the longest), aquarium and spaceship, the scrubber or the
//   window's bar dragged across the run and back in 10 s, 60 moves a second
//   (scrub_round.h).
//
// The sections and their tables are in sections.h; here, what to run.
//
// Pin it to one processor, the display's server too (scripts/bench.sh does),
// the server kept up between the windows (-noreset, as the window tests run
// it; without it a window now and then finds no display):
//
//   taskset -c 3 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/seek_bench
//   ... build/bench/seek_bench --only long [NAME...]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/stop_signals.h"
#include "in_process_cartoons.h"
#include "scrub_round.h"
#include "sections.h"
#include "seek_round.h"
#include "window_scrub.h"
#include "window_seeks.h"

namespace {

using pc::Micros;
using pc::bench::FrontendUnderTest;
using pc::bench::Play;
using pc::bench::ScrubTimes;
using pc::bench::SeekRound;
using pc::bench::SeekTimes;

constexpr const char* kUsage =
    "usage: seek_bench [--only SECTION[,SECTION...]] [NAME...]\n"
    "Times seeks forward and back through the window as shipped; it needs a\n"
    "display (run it under xvfb-run).\n"
    "The sections (all by default): table, every cartoon's seeks over its run;\n"
    "long, spinstar and spaceship opened at 30, 60 and 120 minutes; scrub, the\n"
    "scrubber dragged across river, aquarium and spaceship for 10 s. NAMEs\n"
    "restrict every section to the cartoons named.\n";

struct Args {
  bool table = true;
  bool long_runs = true;
  bool scrub = true;
  std::vector<std::string> names;  // none: every cartoon
};

bool ParseOnly(std::string_view list, Args& args) {
  args.table = args.long_runs = args.scrub = false;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view section = list.substr(0, comma);
    if (section == "table") {
      args.table = true;
    } else if (section == "long") {
      args.long_runs = true;
    } else if (section == "scrub") {
      args.scrub = true;
    } else {
      std::fprintf(stderr, "seek_bench: --only takes table, long and scrub, not \"%.*s\"\n",
                   static_cast<int>(section.size()), section.data());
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
    if (arg == "--only") {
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

// The cartoons of a section that the arguments leave in.
template <typename Names>
std::vector<std::string> Chosen(const Args& args, const Names& section) {
  std::vector<std::string> chosen;
  for (const auto& name : section) {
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

// A section over the cartoons of it that were named, if any were.
bool Section(FILE* out, const FrontendUnderTest& frontend, const char* section,
             const std::vector<std::string>& names,
             bool (*run)(FILE*, const FrontendUnderTest&, const std::vector<std::string>&)) {
  if (!names.empty()) return run(out, frontend, names);
  std::fprintf(out, "\n%s: %s: none of the cartoons named is in it\n", frontend.name, section);
  return true;
}

bool AllSections(FILE* out, const FrontendUnderTest& frontend, const Args& args) {
  if (args.table &&
      !pc::bench::TableSection(out, frontend, args.names.empty() ? EveryCartoon() : args.names)) {
    return false;
  }
  if (args.long_runs && !Section(out, frontend, "long runs", Chosen(args, pc::bench::kLongCartoons),
                                 pc::bench::LongSection)) {
    return false;
  }
  return !args.scrub || Section(out, frontend, "the scrub", Chosen(args, pc::bench::kScrubCartoons),
                                pc::bench::ScrubSection);
}

const FrontendUnderTest kWindow{
    "window",
    [](const Play& play, SeekRound round) {
      return pc::bench::SeekInWindow(play.cartoon, play.settings, play.options, std::move(round));
    },
    [](const Play& play, Micros) {
      return pc::bench::ScrubInWindow(play.cartoon, play.settings, play.options);
    }};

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
  if (!pc::bench::WindowSeeksPossible()) {
    std::fputs("seek_bench: no display for the window: run it under xvfb-run\n", stderr);
    return 2;
  }
  pc::testing::RunInBinDirectory();
  // The tables go to standard output as it was; the cartoons' console text,
  // which the hosts write there, goes nowhere.
  FILE* const table = fdopen(dup(STDOUT_FILENO), "w");
  if (table == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr) {
    std::perror("seek_bench: standard output");
    return 1;
  }
  // Held throughout, so that a stop ends the benchmark rather than the run
  // under way alone.
  const pc::StopSignalGuard stop_signals;
  const bool timed = AllSections(table, kWindow, *args);
  std::fclose(table);
  if (pc::StopSignalGuard::Received() != 0) {
    std::fputs("seek_bench: stopped; the run under way was left out\n", stderr);
    return pc::StoppedExitCode();
  }
  return timed ? 0 : 1;
}
