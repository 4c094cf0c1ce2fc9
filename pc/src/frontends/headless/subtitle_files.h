// The subtitle files of a recording, from its cues (subtitle_cues.h):
// WebVTT (subtitles.vtt) and SubRip (subtitles.srt), times to the
// millisecond.
//
//   WEBVTT                         1
//                                  00:00:37,900 --> 00:00:38,900
//   00:00:37.900 --> 00:00:38.900  Want to see that again? ...
//   Want to see that again? ...
#pragma once

#include <string>
#include <vector>

#include "frontends/headless/subtitle_cues.h"

namespace pc {

std::string WebVttText(const std::vector<SubtitleCue>& cues);
std::string SrtText(const std::vector<SubtitleCue>& cues);

}  // namespace pc
