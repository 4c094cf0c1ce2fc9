/*
 * Formats cues as text in two ways that share the line of times and differ in the mark before the
 * milliseconds, in numbering and in escaping.
 */
#include "frontends/headless/subtitle_files.h"

#include <cinttypes>
#include <cstdio>

namespace pc {
namespace {

// HH:MM:SS then `separator` and the milliseconds, to the nearest.
std::string CueTime(Micros t, char separator) {
  // Adding half a millisecond makes the truncating division round: 1500 microseconds become 2 ms,
  // 1499 become 1. Rounding comes before the split into fields so that a carry reaches the
  // seconds: 999600 gives 00:00:01.000.
  const std::int64_t ms = (t + kMicrosPerMilli / 2) / kMicrosPerMilli;
  char text[40];
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64 ":%02" PRId64 "%c%03" PRId64,
                ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, separator, ms % 1000);
  return text;
}

std::string CueTimes(const SubtitleCue& cue, char separator) {
  return CueTime(cue.start, separator) + " --> " + CueTime(cue.end, separator) + "\n";
}

// A cue's text as WebVTT reads it: its markup characters escaped.
std::string VttEscaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string WebVttText(const std::vector<SubtitleCue>& cues) {
  std::string text = "WEBVTT\n";
  // The blank line before a cue ends the header or the cue before it.
  for (const SubtitleCue& cue : cues)
    text += "\n" + CueTimes(cue, '.') + VttEscaped(cue.text) + "\n";
  return text;
}

std::string SrtText(const std::vector<SubtitleCue>& cues) {
  std::string text;
  int number = 0;
  for (const SubtitleCue& cue : cues) {
    // SubRip has no header, so the first cue has no blank line before it.
    if (number > 0) text += "\n";
    text += std::to_string(++number) + "\n" + CueTimes(cue, ',') + cue.text + "\n";
  }
  return text;
}

}  // namespace pc
