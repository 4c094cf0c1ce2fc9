/*
 * Takes one frontend's functions through lists of cartoons and prints what they measured, a table
 * row as a run finishes and summary lines after it. PlayOf turns a cartoon's name into settings,
 * recorded course and options; the section passes that to the frontend's seek or scrub, then
 * formats the times that come back. The table and long sections also pool the times of their rows
 * for a closing median and worst. A section stops with false at the first run that has no course,
 * gives no times or was cut by a stop signal, leaving the rows before it printed and the closing
 * lines out.
 */
#include "sections.h"

#include <algorithm>

#include "base/stop_signals.h"
#include "timeline/course_file.h"

namespace pc::bench {
namespace {

// The settings, the course lookup and the error message share this name, so a course is read for
// the same profile the cartoon is played under.
constexpr const char* kProfile = "period";

// Fractions of a second are cut off, not rounded, and minutes do not roll over into hours:
// 90,500,000 us gives "1:30" and two hours give "120:00".
std::string Minutes(Micros run) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(run / 60000000),
                static_cast<long long>(run / 1000000 % 60));
  return text;
}

// Without a recorded end the length shown is the survey's limit, which the seeks are spread over
// instead, so the mark tells it from a real length.
std::string RunText(const RunMap& course) {
  return Minutes(RunToSeekOver(course)) + (course.end() ? "" : " (no end)");
}

// One decimal, as in the tables' number columns, for cells that may hold "-" or words in place of
// a figure.
std::string Ms(double ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", ms);
  return text;
}

// For 40 times of which 38 are at most 16.67 ms this gives "38 of 40"; an empty list gives "0 of
// 0".
std::string Within(const std::vector<double>& ms) {
  return std::to_string(WithinRetrace(ms)) + " of " + std::to_string(ms.size());
}

// A stop signal ends the run under way early: its figures are not whole.
bool Stopped() {
  return StopSignalGuard::Received() != 0;
}

// The two must be different vectors: inserting a vector's own range into itself is undefined.
void Append(std::vector<double>& to, const std::vector<double>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

std::optional<Play> PlayOf(const std::string& name) {
  MachineSettings settings = testing::CartoonSettings(name, kProfile);
  // The course is looked up in the driver directory of these same settings, so this and the
  // message below have to come before settings is moved into the Play.
  const std::optional<RunMap> course = ReadKnownCourse(settings.driver_dir, name, kProfile);
  if (!course) {
    std::fprintf(stderr, "seek_bench: %s: no course recorded in %s/%s for the %s profile\n",
                 name.c_str(), settings.driver_dir.c_str(), kCourseFileName, kProfile);
    return std::nullopt;
  }
  return Play{testing::FindInProcessCartoon(name), std::move(settings),
              PlayerOptions{.paused = true, .known_course = *course}};
}

bool TableSection(FILE* out, const FrontendUnderTest& frontend,
                  const std::vector<std::string>& names) {
  std::fprintf(out, "\n%s: the table\n\n", frontend.name);
  std::fprintf(out,
               "| cartoon | run | survey ms | forward median ms | forward worst ms | back median "
               "ms | back worst ms | first visits | first visit worst ms |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  // First visits are pooled apart, as they time the run itself rather than a return to known
  // ground. A round has 20 moments forward and 20 back, so a cartoon adds at most 40 times to the
  // two pools together.
  std::vector<double> all;
  std::vector<double> first;
  std::vector<std::string> elsewhere;
  for (const std::string& name : names) {
    const std::optional<Play> play = PlayOf(name);
    if (!play) return false;
    const std::optional<SeekTimes> times =
        frontend.seek(*play, SeekRound::Table(RunToSeekOver(play->options.known_course)));
    // The signal is looked at after the run, since a run cut short can still hand back times; its
    // row is then left out.
    if (!times || Stopped()) return false;
    // The strings behind these c_str() calls are temporaries that last until the call ends; a
    // pointer kept from one would dangle.
    std::fprintf(out, "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %zu | %s |\n", name.c_str(),
                 RunText(play->options.known_course).c_str(), times->survey_ms,
                 Median(times->forward), Worst(times->forward), Median(times->back),
                 Worst(times->back), times->first_visits.size(),
                 times->first_visits.empty() ? "-" : Ms(Worst(times->first_visits)).c_str());
    // Puts the row out before the next cartoon starts, so it can be read meanwhile and stays if a
    // later run fails.
    std::fflush(out);
    Append(all, times->forward);
    Append(all, times->back);
    Append(first, times->first_visits);
    // Kept until the table is done, as a line of text between rows would break the Markdown.
    for (const SeekTimes::Elsewhere& e : times->elsewhere) {
      elsewhere.push_back(name + ": to " + std::to_string(e.sought) + " us landed at " +
                          std::to_string(e.landed) + " us");
    }
  }
  std::fprintf(out,
               "\n%s, the %zu seeks over ground a run had been over: median %.1f ms, worst %.1f "
               "ms; %s within one retrace of 60 Hz (16.7 ms)\n",
               frontend.name, all.size(), Median(all), Worst(all), Within(all).c_str());
  // With no first visits the line would give a median and worst of 0 ms, which reads like a
  // measurement.
  if (!first.empty()) {
    std::fprintf(out,
                 "%s, the %zu first visits (ground no run had been over, run for real): median "
                 "%.1f ms, worst %.1f ms; %s within one retrace\n",
                 frontend.name, first.size(), Median(first), Worst(first), Within(first).c_str());
  }
  for (const std::string& e : elsewhere) {
    std::fprintf(out, "a seek elsewhere than asked: %s\n", e.c_str());
  }
  return true;
}

bool LongSection(FILE* out, const FrontendUnderTest& frontend,
                 const std::vector<std::string>& names) {
  std::fprintf(out, "\n%s: long runs\n\n", frontend.name);
  std::fprintf(out,
               "| cartoon | opened at | survey and opening ms | back median ms | back worst "
               "ms | forward median ms | forward worst ms | within one retrace |\n");
  std::fprintf(out, "|---|---:|---:|---:|---:|---:|---:|---:|\n");
  std::vector<double> all;
  std::size_t out_of_reach = 0;
  for (const std::string& name : names) {
    // Each length is a run of its own with a new Play, so its survey and opening are timed afresh.
    for (const int minutes : kLongMinutes) {
      const std::optional<Play> play = PlayOf(name);
      if (!play) return false;
      // Two hours come to 7,200,000,000 us, more than 32 bits hold, so the multiplication by
      // kMicrosPerSecond has to be done in a wider type than int.
      const Micros run = minutes * 60 * kMicrosPerSecond;
      const std::optional<SeekTimes> times = frontend.seek(*play, SeekRound::Long(run));
      if (!times || Stopped()) return false;
      // Both directions go into one list for the last column and the closing line; the order does
      // not matter to a median, a worst or a count.
      std::vector<double> seeks = times->back;
      Append(seeks, times->forward);
      // Moments that are missing from the count are named after it: with 4 of the 40 past the bar
      // and 35 of the others in time, the cell reads "35 of 36 (4 past the bar)".
      std::string within = Within(seeks);
      if (times->out_of_reach > 0)
        within += " (" + std::to_string(times->out_of_reach) + " past the bar)";
      if (!times->first_visits.empty()) {
        within += " (" + std::to_string(times->first_visits.size()) + " more first visits)";
      }
      std::fprintf(out, "| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f | %s |\n", name.c_str(),
                   Minutes(run).c_str(), times->survey_ms, Median(times->back), Worst(times->back),
                   Median(times->forward), Worst(times->forward), within.c_str());
      std::fflush(out);
      Append(all, seeks);
      out_of_reach += times->out_of_reach;
    }
  }
  std::fprintf(out,
               "\n%s, the %zu seeks of the long runs after their first visit: median %.1f ms, "
               "worst %.1f ms; %s within one retrace of 60 Hz (16.7 ms)\n",
               frontend.name, all.size(), Median(all), Worst(all), Within(all).c_str());
  if (out_of_reach > 0) {
    std::fprintf(out, "%s: %zu moments lay past the bar's span and were not sought\n",
                 frontend.name, out_of_reach);
  }
  return true;
}

bool ScrubSection(FILE* out, const FrontendUnderTest& frontend,
                  const std::vector<std::string>& names) {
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
        frontend.scrub(*play, RunToSeekOver(play->options.known_course));
    if (!times || Stopped()) return false;
    // The rate below divides this by the drag's planned 10 s (600 moves at 60 a second), not by
    // the time it took: 300 pictures give 30.0 per s.
    const std::size_t landed = times->landed_forward + times->landed_back;
    const std::string settle = times->settle_ms ? Ms(*times->settle_ms) : "did not land";
    std::fprintf(out, "| %s | %s | %zu | %zu / %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %s |\n",
                 name.c_str(), RunText(play->options.known_course).c_str(), times->moves,
                 times->landed_forward, times->landed_back,
                 static_cast<double>(landed) * ScrubRound::kRate / ScrubRound::kMoves,
                 Median(times->lag_ms), Worst(times->lag_ms), Median(times->behind_s),
                 Worst(times->behind_s), settle.c_str());
    std::fflush(out);
    if (times->elsewhere > 0) {
      std::fprintf(out, "%s: %zu pictures landed at a moment no move was sent to\n", name.c_str(),
                   times->elsewhere);
    }
  }
  return true;
}

}  // namespace pc::bench
