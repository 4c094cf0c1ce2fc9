// SubtitleTable: one cartoon's subtitles and captions, as its
// programs/NAME/subtitles.txt gives them (parsed at build time and built
// into the library, subtitles/cartoon_subtitles.h).
//
// A text is matched by the whole string of one console or graphics text
// call, in UTF-8; it has its English rendering, and its original is the
// second language's line. A caption names a sound: it begins with a tone of
// `from_hz`..`to_hz` while it is not on, and lasts up to the `stops`-th
// time the speaker is stopped from then on, so that a caption can span a
// run of short tones ("six short beeps").
//
// The file, one entry a few lines, blank lines and lines from # ignored:
//
//   text  "ORIGINAL"            the string as the program passes it
//   en    "ENGLISH"
//
//   sound FROM..TO STOPS        a caption, e.g. sound 12005..12005 6
//   en    "ENGLISH"
//   ru    "RUSSIAN"
//
//   note  "ENGLISH"             once: what the cartoon's texts say, for its
//                               page on the site (web/write_cartoon_list.cmake)
//
// Strings are in double quotes, with \" and \\ for a quote and a backslash.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"

namespace pc {

struct TextSubtitle {
  std::string original;
  std::string english;
};

struct SoundCaption {
  int from_hz = 0, to_hz = 0;
  int stops = 1;
  std::string english;
  std::string russian;
};

struct SubtitleTable {
  std::vector<TextSubtitle> texts;
  std::vector<SoundCaption> sounds;
  std::string note;

  // The index of the text entry whose original is `utf8`, or -1.
  int FindText(std::string_view utf8) const {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i].original == utf8) return static_cast<int>(i);
    }
    return -1;
  }
  bool empty() const { return texts.empty() && sounds.empty(); }
};

// Parses a table; an error names the line and what is wrong with it.
Expected<SubtitleTable> ParseSubtitleTable(std::string_view text);

}  // namespace pc
