// The benchmark's three sections (main.cpp), each over the cartoons it is
// given, through one frontend, its figures printed as Markdown tables.
#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "in_process_cartoons.h"
#include "machine/machine_settings.h"
#include "scrub_round.h"
#include "seek_round.h"
#include "timeline/player.h"

namespace pc::bench {

inline constexpr std::array<const char*, 2> kLongCartoons = {"spinstar", "spaceship"};
inline constexpr std::array<int, 3> kLongMinutes = {30, 60, 120};
inline constexpr std::array<const char*, 3> kScrubCartoons = {"river", "aquarium", "spaceship"};

// What a frontend is asked to play: one of the three sections' runs.
struct Play {
  const testing::InProcessCartoon& cartoon;
  MachineSettings settings;
  PlayerOptions options;
};

// The cartoon under the default profile, paused, with the course the build
// recorded for it; none where there is none (said on standard error).
std::optional<Play> PlayOf(const std::string& name);

// One frontend's ways of playing the sections.
struct FrontendUnderTest {
  const char* name;
  std::optional<SeekTimes> (*seek)(const Play&, SeekRound);
  std::optional<ScrubTimes> (*scrub)(const Play&, Micros run);
};

// Each false when a run could not be timed.
bool TableSection(FILE* out, const FrontendUnderTest& frontend,
                  const std::vector<std::string>& names);
bool LongSection(FILE* out, const FrontendUnderTest& frontend,
                 const std::vector<std::string>& names);
bool ScrubSection(FILE* out, const FrontendUnderTest& frontend,
                  const std::vector<std::string>& names);

}  // namespace pc::bench
