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

struct ControlKeyOf {
  SDL_Keycode key;
  SDL_Scancode place;  // where a layout without Latin letters has it
  ControlKey control;
};
constexpr std::array<ControlKeyOf, 11> kControlKeys = {{
    {SDLK_PAUSE, SDL_SCANCODE_PAUSE, ControlKey::kPause},
    {SDLK_p, SDL_SCANCODE_P, ControlKey::kP},
    {SDLK_h, SDL_SCANCODE_H, ControlKey::kH},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, ControlKey::kLeft},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, ControlKey::kRight},
    {SDLK_UP, SDL_SCANCODE_UP, ControlKey::kUp},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, ControlKey::kDown},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, ControlKey::kComma},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, ControlKey::kPeriod},
    {SDLK_HOME, SDL_SCANCODE_HOME, ControlKey::kHome},
    {SDLK_END, SDL_SCANCODE_END, ControlKey::kEnd},
}};

bool IsFullscreenToggle(const KeyPress& press) {
  if (press.key == SDLK_F11) return true;
  const bool enter = press.key == SDLK_RETURN || press.key == SDLK_KP_ENTER;
  return enter && (press.mod & KMOD_ALT) != 0;
}

std::optional<SubtitleKey> SubtitleKeyOfPress(const KeyPress& press) {
  // By the key's place on a layout without Latin letters, as the time keys.
  const bool latin = press.key < 0x80 || (press.key & SDLK_SCANCODE_MASK) != 0;
  const bool c = latin ? press.key == SDLK_c : press.scancode == SDL_SCANCODE_C;
  if (!c || (press.mod & KMOD_ALT) == 0 || (press.mod & KMOD_CTRL) != 0) return std::nullopt;
  return SubtitleKey{(press.mod & KMOD_SHIFT) != 0};
}

std::optional<TimeCommand> TimeCommandOfPress(const KeyPress& press) {
  // A layout without Latin letters (a Cyrillic one) names the key by its own
  // character: then the key's place decides.
  const bool latin = press.key < 0x80 || (press.key & SDLK_SCANCODE_MASK) != 0;
  for (const ControlKeyOf& k : kControlKeys) {
    if (latin ? press.key == k.key : press.scancode == k.place) {
      return TimeCommandOf(k.control, (press.mod & KMOD_ALT) != 0, (press.mod & KMOD_SHIFT) != 0,
                           (press.mod & KMOD_CTRL) != 0);
    }
  }
  return std::nullopt;
}

std::optional<KeyStroke> KeyOfPress(const KeyPress& press) {
  if ((press.mod & KMOD_CTRL) != 0 && press.scancode >= SDL_SCANCODE_A &&
      press.scancode <= SDL_SCANCODE_Z) {
    // Ctrl+letter by the key's place.
    return KeyOfCtrlLetter(press.scancode - SDL_SCANCODE_A);
  }
  if (press.key == SDLK_TAB && (press.mod & KMOD_SHIFT) != 0) return kShiftTab;
  for (const auto& [key, name] : kNamedKeys) {
    if (press.key == key) return KeyByName(name);
  }
  if ((press.mod & KMOD_NUM) == 0) {
    for (const auto& [key, name] : kPadKeys) {
      if (press.key == key) return KeyByName(name);
    }
  }
  return std::nullopt;
}

}  // namespace

PressAction ActionOfPress(const KeyPress& press) {
  if (IsFullscreenToggle(press)) return FullscreenToggle{};
  if (const std::optional<SubtitleKey> subtitles = SubtitleKeyOfPress(press)) return *subtitles;
  if (const std::optional<TimeCommand> command = TimeCommandOfPress(press)) return *command;
  if (const std::optional<KeyStroke> key = KeyOfPress(press)) return *key;
  return std::monostate{};
}

}  // namespace pc
