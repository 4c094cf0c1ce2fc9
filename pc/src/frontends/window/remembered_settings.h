// The window's settings kept between runs: its size and place, full screen,
// mute, the picture's look and the subtitles, as the text file that keeps them holds them
// (frontends/window/settings_file.h), one `key=value` a line:
//
//   size=960x720       the window's size when not full screen
//   place=480,152      where its top left corner was on the desktop
//   fullscreen=0       1: full screen
//   mute=0             1: no sound
//   volume=100         the sound's volume, 0 to 100 (%)
//   filter=even        even or nearest (picture/picture_look.h)
//   monitor=0          1: the period monitor's look
//   subtitles=en       en, ru or off (frontends/window/subtitle_choice.h)
//
// Spaces around keys and values, blank lines and lines starting with # are
// allowed, and any key may be missing. Anything else (a line without '=', an
// unknown key, a value the key does not take) makes the whole text one not
// to use: the error names its line and what is wrong.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/expected.h"
#include "frontends/window/letterbox.h"
#include "frontends/window/subtitle_choice.h"
#include "picture/picture_look.h"

namespace pc {

struct RememberedSettings {
  std::optional<PixelSize> size;
  std::optional<PixelPoint> place;
  std::optional<bool> fullscreen;
  std::optional<bool> mute;
  std::optional<ScaleFilter> filter;
  std::optional<bool> monitor;
  std::optional<int> volume;
  std::optional<SubtitleChoice> subtitles;
  friend bool operator==(const RememberedSettings&, const RememberedSettings&) = default;
};

Expected<RememberedSettings> ParseRememberedSettings(std::string_view text);
// The settings as the file holds them, a line each for those known.
std::string FormatRememberedSettings(const RememberedSettings& settings);

}  // namespace pc
