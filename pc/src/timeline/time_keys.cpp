/*
 * Holds the time controls as one table, built at first use, and answers from it which command a
 * key press gives, whether a command repeats when held, and what the help lists. Both lookups take
 * the first row that matches, so the order and uniqueness of rows matter.
 */
#include "timeline/time_keys.h"

#include <algorithm>
#include <string>
#include <vector>

#include "timeline/speed.h"

namespace pc {
namespace {

using K = ControlKey;
using C = TimeCommand;

// The help's words on the speeds name the table's ends.
const std::string& SlowerWhat() {
  // Static because the table's row keeps only a string_view of this text, which must outlive it.
  // It reads "slower (down to 1/4)".
  static const std::string what = "slower (down to " + SpeedText(kSpeeds.front()) + ")";
  return what;
}

const std::string& FasterWhat() {
  // Static for the same reason; it reads "faster (up to 16 times; no sound above 4)".
  static const std::string what = "faster (up to " + SpeedText(kSpeeds.back()) +
                                  " times; no sound above " + SpeedText(kFastestHeard) + ")";
  return what;
}

const std::vector<TimeKey>& Table() {
  // The two flags after the key are Alt and Shift; the one after the command is whether it
  // repeats. No two rows share key, Alt and Shift, as the later one could not be reached.
  static const std::vector<TimeKey> table = {
      {K::kPause, false, false, C::kPlayPause, false, "Pause", "pause, or play on"},
      {K::kP, true, false, C::kPlayPause, false, "Alt+P", "pause, or play on"},
      {K::kLeft, true, false, C::kBack5, true, "Alt+Left", "back 5 s"},
      {K::kRight, true, false, C::kForward5, true, "Alt+Right", "forward 5 s"},
      {K::kLeft, true, true, C::kBack30, true, "Alt+Shift+Left", "back 30 s"},
      {K::kRight, true, true, C::kForward30, true, "Alt+Shift+Right", "forward 30 s"},
      {K::kDown, true, false, C::kSlower, false, "Alt+Down", SlowerWhat()},
      {K::kUp, true, false, C::kFaster, false, "Alt+Up", FasterWhat()},
      {K::kComma, true, false, C::kStepBack, true, "Alt+,", "paused: back to the picture before"},
      {K::kPeriod, true, false, C::kStepForward, true, "Alt+.", "paused: on to the next picture"},
      {K::kComma, true, true, C::kRetraceBack, true, "Alt+Shift+,", "paused: one retrace back"},
      {K::kPeriod, true, true, C::kRetraceForward, true, "Alt+Shift+.", "paused: one retrace on"},
      {K::kHome, true, false, C::kRestart, false, "Alt+Home", "from the start"},
      {K::kEnd, true, false, C::kToEnd, false, "Alt+End", "to the end"},
      {K::kDigit, true, false, C::kToTenth, false, "Alt+0 to Alt+9", "to 0 %, 10 % ... 90 %"},
      {K::kL, true, false, C::kLoop, false, "Alt+L", "loop the whole cartoon, or stop looping"},
      {K::kLeftBracket, true, false, C::kLoopFrom, false, "Alt+[", "loop from here"},
      {K::kRightBracket, true, false, C::kLoopUntil, false, "Alt+]", "loop up to here"},
      {K::kH, true, false, C::kHelp, false, "Alt+H", "show or hide these keys"},
  };
  return table;
}

}  // namespace

std::span<const TimeKey> TimeKeys() {
  return Table();
}

std::optional<TimeCommand> TimeCommandOf(ControlKey key, bool alt, bool shift, bool ctrl) {
  // The table has no column for Ctrl, so it is ruled out here: Ctrl+Alt+P is not play or pause.
  if (ctrl) return std::nullopt;
  for (const TimeKey& k : Table()) {
    // Modifiers must match exactly: Alt+Shift+Left finds the 30 s row, not the 5 s one, and
    // Alt+Shift+Home finds none.
    if (k.key == key && k.alt == alt && k.shift == shift) return k.command;
  }
  return std::nullopt;
}

bool RepeatsWhenHeld(TimeCommand command) {
  const std::vector<TimeKey>& table = Table();
  // kPlayPause has two rows, and the first decides, so rows of one command must agree on
  // repeating.
  const auto row = std::find_if(table.begin(), table.end(),
                                [command](const TimeKey& k) { return k.command == command; });
  return row != table.end() && row->repeats;
}

}  // namespace pc
