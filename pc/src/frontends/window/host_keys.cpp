/*
 * Turns an SDL key press into what it means here: a command to the window, a command to the
 * timeline, or a key for the program. ActionOfPress asks three lookups in that order and the first
 * answer wins, so a key listed in several tables goes to the earliest one that accepts its
 * modifiers. The first two match keys through SameKey, which copes with layouts that have no Latin
 * letters. A press none of them knows gives std::monostate.
 */
#include "frontends/window/host_keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "keyboard/key_script.h"

namespace pc {
namespace {

// Keys that bring no text input, by the name the key tables know them by.
constexpr std::array<std::pair<SDL_Keycode, std::string_view>, 26> kNamedKeys = {{
    {SDLK_RETURN, "Enter"},  {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Esc"},    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},       {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},     {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},   {SDLK_HOME, "Home"},
    {SDLK_END, "End"},       {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"}, {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},         {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},         {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},         {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},         {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},       {SDLK_F12, "F12"},
}};

// The number pad with Num Lock off: the cursor keys printed on it.
constexpr std::array<std::pair<SDL_Keycode, std::string_view>, 10> kPadKeys = {{
    {SDLK_KP_8, "Up"},
    {SDLK_KP_2, "Down"},
    {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},
    {SDLK_KP_7, "Home"},
    {SDLK_KP_1, "End"},
    {SDLK_KP_9, "PgUp"},
    {SDLK_KP_3, "PgDn"},
    {SDLK_KP_0, "Ins"},
    {SDLK_KP_PERIOD, "Del"},
}};

// Ten rows share kDigit, so `place` also tells which digit a row stands for.
struct ControlKeyOf {
  SDL_Keycode key;
  SDL_Scancode place;  // where a layout without Latin letters has it
  ControlKey control;
};
constexpr std::array<ControlKeyOf, 24> kControlKeys = {{
    {SDLK_PAUSE, SDL_SCANCODE_PAUSE, ControlKey::kPause},
    {SDLK_p, SDL_SCANCODE_P, ControlKey::kP},
    {SDLK_h, SDL_SCANCODE_H, ControlKey::kH},
    {SDLK_l, SDL_SCANCODE_L, ControlKey::kL},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, ControlKey::kLeftBracket},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, ControlKey::kRightBracket},
    {SDLK_0, SDL_SCANCODE_0, ControlKey::kDigit},
    {SDLK_1, SDL_SCANCODE_1, ControlKey::kDigit},
    {SDLK_2, SDL_SCANCODE_2, ControlKey::kDigit},
    {SDLK_3, SDL_SCANCODE_3, ControlKey::kDigit},
    {SDLK_4, SDL_SCANCODE_4, ControlKey::kDigit},
    {SDLK_5, SDL_SCANCODE_5, ControlKey::kDigit},
    {SDLK_6, SDL_SCANCODE_6, ControlKey::kDigit},
    {SDLK_7, SDL_SCANCODE_7, ControlKey::kDigit},
    {SDLK_8, SDL_SCANCODE_8, ControlKey::kDigit},
    {SDLK_9, SDL_SCANCODE_9, ControlKey::kDigit},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, ControlKey::kLeft},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, ControlKey::kRight},
    {SDLK_UP, SDL_SCANCODE_UP, ControlKey::kUp},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, ControlKey::kDown},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, ControlKey::kComma},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, ControlKey::kPeriod},
    {SDLK_HOME, SDL_SCANCODE_HOME, ControlKey::kHome},
    {SDLK_END, SDL_SCANCODE_END, ControlKey::kEnd},
}};

// The window's keys with Alt, by the key's place where the layout has no
// Latin letters, as the time keys.
struct WindowKeyOf {
  SDL_Keycode key;
  SDL_Scancode place;
  WindowCommand command;
};
constexpr std::array<WindowKeyOf, 5> kAltKeys = {{
    {SDLK_m, SDL_SCANCODE_M, WindowCommand::kMute},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, WindowCommand::kQuieter},
    {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, WindowCommand::kQuieter},
    {SDLK_EQUALS, SDL_SCANCODE_EQUALS, WindowCommand::kLouder},
    {SDLK_s, SDL_SCANCODE_S, WindowCommand::kSaveShot},
}};

// Text for the help only: the bindings are in WindowCommandOf and kAltKeys, and a change there
// must be repeated here by hand.
constexpr std::array<WindowKey, 8> kWindowKeys = {{
    {"Alt+Enter, F11", "full screen, or back"},
    {"Alt+M", "sound off, or on"},
    {"Alt+-, Alt+=", "quieter, louder"},
    {"Alt+S", "save the picture in Pictures"},
    {"Alt+C", "subtitles off, or on"},
    {"Alt+Shift+C", "subtitles: English, Russian, off"},
    {"Enter (at the end)", "play it again"},
    {"Esc (at the end)", "close"},
}};

// A layout without Latin letters (a Cyrillic one) names the key by its own
// character: then the key's place decides.
bool SameKey(const KeyPress& press, SDL_Keycode key, SDL_Scancode place) {
  // SDL names a key by its character, or, if it has none, by its scancode with the mask bit set;
  // both the ASCII and the masked names are compared directly. On a Russian layout the P key gives
  // 0x437, which is neither, so its scancode is compared and it still counts as P.
  const bool latin = press.key < 0x80 || (press.key & SDLK_SCANCODE_MASK) != 0;
  return latin ? press.key == key : press.scancode == place;
}

std::optional<WindowCommand> WindowCommandOf(const KeyPress& press) {
  // Taken whatever the modifiers; kNamedKeys has no F11.
  if (press.key == SDLK_F11) return WindowCommand::kFullscreen;
  const bool enter = press.key == SDLK_RETURN || press.key == SDLK_KP_ENTER;
  // Either Alt key will do, and Caps Lock or Num Lock does not matter; only Ctrl and Shift rule
  // the press out.
  const bool alt_only = (press.mod & KMOD_ALT) != 0 && (press.mod & (KMOD_CTRL | KMOD_SHIFT)) == 0;
  // Comes before the alt_only test, so Alt+Shift+Enter switches full screen as well.
  if (enter && (press.mod & KMOD_ALT) != 0) return WindowCommand::kFullscreen;
  // Alt+C, and with Shift, which the other Alt keys do not take.
  if (SameKey(press, SDLK_c, SDL_SCANCODE_C) && (press.mod & KMOD_ALT) != 0 &&
      (press.mod & KMOD_CTRL) == 0) {
    return (press.mod & KMOD_SHIFT) != 0 ? WindowCommand::kSubtitleLanguage
                                         : WindowCommand::kSubtitles;
  }
  // Alt+Shift+M, for one, ends here and is left to the later lookups.
  if (!alt_only) return std::nullopt;
  for (const WindowKeyOf& k : kAltKeys) {
    if (SameKey(press, k.key, k.place)) return k.command;
  }
  return std::nullopt;
}

// The first row that matches settles the key, and TimeCommandOf then judges it with its modifiers.
PressAction TimeActionOfPress(const KeyPress& press) {
  for (const ControlKeyOf& k : kControlKeys) {
    if (!SameKey(press, k.key, k.place)) continue;
    const std::optional<TimeCommand> command =
        TimeCommandOf(k.control, (press.mod & KMOD_ALT) != 0, (press.mod & KMOD_SHIFT) != 0,
                      (press.mod & KMOD_CTRL) != 0);
    // A control key whose modifiers make no time command is not used up: ActionOfPress goes on to
    // KeyOfPress, so an arrow can still reach the program as an arrow.
    if (!command) return std::monostate{};
    if (*command == TimeCommand::kToTenth) {
      // SDL's scancodes run from 1 to 9 with 0 after them, so 0 needs its own case: 5 gives 34 -
      // 30 + 1 = 5, but 0 would give 10. The row's place is used, not the press's, so a digit
      // matched by its character counts as that digit wherever the layout has it.
      return ToTenth{k.place == SDL_SCANCODE_0 ? 0 : k.place - SDL_SCANCODE_1 + 1};
    }
    return *command;
  }
  return std::monostate{};
}

std::optional<KeyStroke> KeyOfPress(const KeyPress& press) {
  // The letters' scancodes are consecutive, so Ctrl+C gives 6 - 4 = 2, counting from A as 0.
  if ((press.mod & KMOD_CTRL) != 0 && press.scancode >= SDL_SCANCODE_A &&
      press.scancode <= SDL_SCANCODE_Z) {
    // Ctrl+letter by the key's place.
    return KeyOfCtrlLetter(press.scancode - SDL_SCANCODE_A);
  }
  // Must come before the table, which ignores modifiers and would give a plain Tab.
  if (press.key == SDLK_TAB && (press.mod & KMOD_SHIFT) != 0) return kShiftTab;
  for (const auto& [key, name] : kNamedKeys) {
    if (press.key == key) return KeyByName(name);
  }
  // With Num Lock on, the pad's digits and point give no key here.
  if ((press.mod & KMOD_NUM) == 0) {
    for (const auto& [key, name] : kPadKeys) {
      if (press.key == key) return KeyByName(name);
    }
  }
  return std::nullopt;
}

}  // namespace

// The span looks into a constant table that lasts as long as the program, so callers may keep it.
std::span<const WindowKey> WindowKeys() {
  return kWindowKeys;
}

// The order matters where tables overlap: Alt+Enter is caught as full screen before kNamedKeys
// could make it Enter, while Enter alone passes the first two lookups and becomes the program's
// key.
PressAction ActionOfPress(const KeyPress& press) {
  if (const std::optional<WindowCommand> command = WindowCommandOf(press)) return *command;
  if (PressAction time = TimeActionOfPress(press); !std::holds_alternative<std::monostate>(time)) {
    return time;
  }
  if (const std::optional<KeyStroke> key = KeyOfPress(press)) return *key;
  return std::monostate{};
}

}  // namespace pc
