// The cartoons' subtitle tables, each read from programs/NAME/subtitles.txt at
// build time (pc/subtitle_tables.cmake) and parsed once, when first asked for.
#pragma once

#include <span>
#include <string_view>

#include "base/expected.h"
#include "subtitles/subtitle_table.h"

namespace pc {

// One cartoon's table as its file reads.
struct SubtitleSource {
  std::string_view program;
  std::string_view text;
};

// Every table built in (generated), in the cartoons' list order.
std::span<const SubtitleSource> SubtitleSources();

// The program's table: empty for a program without one, and for one whose
// table does not parse (said once on standard error; the tests parse them
// all).
const SubtitleTable& SubtitlesOf(std::string_view program);

}  // namespace pc
