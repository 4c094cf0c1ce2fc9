// The cartoons' subtitle tables, each read from programs/NAME/subtitles.txt and
// parsed at build time (pc/subtitle_tables.cmake), as data.
#pragma once

#include <span>
#include <string_view>

#include "subtitles/subtitle_table.h"

namespace pc {

// One cartoon's table as the build read it: its texts (original, English)
// and its sounds' captions.
struct BuiltInText {
  const char* original;
  const char* english;
};
struct BuiltInSound {
  int from_hz, to_hz, stops;
  const char* english;
  const char* russian;
};
struct BuiltInTable {
  std::string_view program;
  std::span<const BuiltInText> texts;
  std::span<const BuiltInSound> sounds;
};

// Every table built in (generated), in the cartoons' list order.
std::span<const BuiltInTable> BuiltInTables();

// The program's table; empty for a program without one.
const SubtitleTable& SubtitlesOf(std::string_view program);

}  // namespace pc
