/*
 * Ties each key and its modifiers to a time command and its help text in one table, which
 * TimeCommandOf searches row by row. RepeatsWhenHeld goes by the command instead, so two keys for
 * one command repeat alike.
 */
#include "timeline/time_keys.h"

#include <array>

namespace pc {
namespace {

using K = ControlKey;
using C = TimeCommand;

// The first matching row wins: a second row with the same key, Alt and Shift would not be reached.
constexpr std::array<TimeKey, 13> kTimeKeys = {{
    {K::kPause, false, false, C::kPlayPause, "Pause", "pause, or play on"},
    {K::kP, true, false, C::kPlayPause, "Alt+P", "pause, or play on"},
    {K::kLeft, true, false, C::kBack5, "Alt+Left", "back 5 s"},
    {K::kRight, true, false, C::kForward5, "Alt+Right", "forward 5 s"},
    {K::kLeft, true, true, C::kBack30, "Alt+Shift+Left", "back 30 s"},
    {K::kRight, true, true, C::kForward30, "Alt+Shift+Right", "forward 30 s"},
    {K::kDown, true, false, C::kSlower, "Alt+Down", "slower (down to 1/4)"},
    {K::kUp, true, false, C::kFaster, "Alt+Up", "faster (up to 16 times)"},
    {K::kComma, true, false, C::kStepBack, "Alt+,", "paused: one retrace back"},
    {K::kPeriod, true, false, C::kStepForward, "Alt+.", "paused: one retrace on"},
    {K::kHome, true, false, C::kRestart, "Alt+Home", "from the start"},
    {K::kEnd, true, false, C::kToEnd, "Alt+End", "to the end"},
    {K::kH, true, false, C::kHelp, "Alt+H", "show or hide these keys"},
}};

}  // namespace

std::span<const TimeKey> TimeKeys() {
  return kTimeKeys;
}

std::optional<TimeCommand> TimeCommandOf(ControlKey key, bool alt, bool shift, bool ctrl) {
  if (ctrl) return std::nullopt;
  for (const TimeKey& k : kTimeKeys) {
    // Both modifiers must match exactly: Left with Alt gives kBack5, with Alt and Shift kBack30,
    // and alone no command.
    if (k.key == key && k.alt == alt && k.shift == shift) return k.command;
  }
  return std::nullopt;
}

bool RepeatsWhenHeld(TimeCommand command) {
  switch (command) {
    case TimeCommand::kBack5:
    case TimeCommand::kForward5:
    case TimeCommand::kBack30:
    case TimeCommand::kForward30:
    case TimeCommand::kStepBack:
    case TimeCommand::kStepForward:
      return true;
    // A command added to the enum does not repeat until it is listed above.
    default:
      return false;
  }
}

}  // namespace pc
