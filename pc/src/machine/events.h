// The observable events of the machine, in time order: what the trace of a
// recording holds, and what a frontend needs to hear the speaker. An event is
// one small value per kind; each kind has the name the trace gives it.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace pc {

// The card entered the text mode (pages 0) or a graphics mode.
struct ModeEvent {
  static constexpr std::string_view kName = "mode";
  int w = 0, h = 0, pages = 0;
  static ModeEvent Text() { return {}; }
  bool text() const { return pages == 0; }
};

struct VisualPageEvent {
  static constexpr std::string_view kName = "visual_page";
  int page = 0;
};

// DAC register `reg` := r, g, b (0..63).
struct PaletteEvent {
  static constexpr std::string_view kName = "palette";
  int reg = 0, r = 0, g = 0, b = 0;
};

// Pixels of value 0 show the hardware colour of `color`.
struct BkColorEvent {
  static constexpr std::string_view kName = "bkcolor";
  int color = 0;
};

// A tone: `hz` asked for, `actual_hz` what the timer makes of it.
struct SoundEvent {
  static constexpr std::string_view kName = "sound";
  int hz = 0;
  double actual_hz = 0;
};

struct NoSoundEvent {
  static constexpr std::string_view kName = "nosound";
};

// A blocking wait for input begins.
struct WaitEvent {
  static constexpr std::string_view kName = "wait";
};

// A key entered the key buffer.
struct KeyEvent {
  static constexpr std::string_view kName = "key";
  int ascii = 0, scan = 0;
};

// Text written on the console, in UTF-8.
struct ConsoleEvent {
  static constexpr std::string_view kName = "console";
  std::string text;
};

// A line of a subtitle track came on view (`on`) or left it. `id` tells
// the lines of one kind apart (the entry of the cartoon's subtitle table);
// the texts come with `on` alone: the English, and the Russian track's line.
struct SubtitleLine {
  int id = 0;
  bool on = false;
  std::string english;
  std::string russian;
};

// A text of the cartoon's subtitle table was shown, or left the screen;
// its Russian line is the original text.
struct SubtitleEvent : SubtitleLine {
  static constexpr std::string_view kName = "subtitle";
};

// A sound of a captioned kind began, or ended.
struct CaptionEvent : SubtitleLine {
  static constexpr std::string_view kName = "caption";
};

// The program ended with `code`, leaving `keys_left` keys unread in the key
// buffer (the second half of a half-read extended key counts as one).
struct ExitEvent {
  static constexpr std::string_view kName = "exit";
  int code = 0;
  int keys_left = 0;
};

using MachineEvent =
    std::variant<ModeEvent, VisualPageEvent, PaletteEvent, BkColorEvent, SoundEvent, NoSoundEvent,
                 WaitEvent, KeyEvent, ConsoleEvent, SubtitleEvent, CaptionEvent, ExitEvent>;

// The trace name of an event's kind.
inline std::string_view EventName(const MachineEvent& event) {
  return std::visit([](const auto& e) { return std::remove_cvref_t<decltype(e)>::kName; }, event);
}

}  // namespace pc
