// The time controls and the keys that give them, the same in the window and
// on the page. None of these keys is one a cartoon reads: the cartoons'
// keys (Enter, Esc, Space, Tab, Backspace, letters, digits, arrows, Home,
// End, PgUp, PgDn, Ins, Del, F1 to F10, F12, Ctrl+letter) all reach the
// program as before. Each host names its key presses as ControlKeys and
// asks TimeCommandOf, and drops the keyboard's repeats of a held key unless
// RepeatsWhenHeld.
//
// TimeKeys() is the one table of these keys: the help over the picture, the
// page's key list, the launcher's help and README's key table
// (scripts/check-tables.sh) are all written from it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace pc {

enum class TimeCommand {
  kPlayPause,
  kBack5,
  kForward5,
  kBack30,
  kForward30,
  kSlower,
  kFaster,
  kStepBack,     // to the latest earlier retrace whose picture differs
  kStepForward,  // to the next retrace whose picture differs
  kRetraceBack,
  kRetraceForward,
  kRestart,
  kToEnd,
  // A tenth of the way: the host gives it as ToTenth (timeline/player_host.h)
  // with the digit pressed.
  kToTenth,
  kLoop,
  kLoopFrom,
  kLoopUntil,
  kHelp,
};

// The keys the time controls use, as every host can name them.
enum class ControlKey {
  kPause,
  kP,
  kH,
  kL,
  kLeft,
  kRight,
  kUp,
  kDown,
  kComma,
  kPeriod,
  kLeftBracket,
  kRightBracket,
  kHome,
  kEnd,
  kDigit,  // any of 0 to 9
};

struct TimeKey {
  ControlKey key;
  bool alt;
  bool shift;
  TimeCommand command;
  // A held key gives its command again at each of the keyboard's repeats:
  // the jumps and the steps do; the toggles, the speeds, the restart and the
  // end act once a press. The same for every key of a command.
  bool repeats;
  std::string_view keys;  // as the help writes them
  std::string_view what;
};

std::span<const TimeKey> TimeKeys();

// The command of a key pressed with these modifiers; none for a key that
// goes to the cartoon. Ctrl never makes a time key.
std::optional<TimeCommand> TimeCommandOf(ControlKey key, bool alt, bool shift, bool ctrl);

// Whether a held key of this command gives it again at each repeat: the
// table's column.
bool RepeatsWhenHeld(TimeCommand command);

}  // namespace pc
