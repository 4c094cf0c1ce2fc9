// Host keys as the period keyboard delivers them into the key buffer, and
// the window's own keys.
//
// Printable characters come from the host's text input (so the layout, Shift
// and a Cyrillic layout are honoured) and are turned into code page 866 with
// the scan code of their key. Keys without a character (Enter, Esc,
// Backspace, Tab, cursor and function keys) and Ctrl+letter come from the key
// presses themselves; extended keys are ASCII 0 plus their scan code.
// Alt+Enter and F11 toggle full screen, Alt+C and Alt+Shift+C choose the
// subtitles (frontends/window/subtitle_choice.h), and the time keys
// (timeline/time_keys.h) go to the player: neither ever reaches the program.
#pragma once

#include <SDL.h>

#include <optional>
#include <variant>

#include "keyboard/key_stroke.h"
#include "timeline/time_keys.h"

namespace pc {

struct KeyPress {
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  Uint16 mod = KMOD_NONE;
};

// What a press does: nothing of its own (a printable key, whose text input
// follows; a modifier; a key the period keyboard lacks), toggle full
// screen, give a time command, or deliver a key stroke to the program.
struct FullscreenToggle {
  friend bool operator==(FullscreenToggle, FullscreenToggle) = default;
};
// Alt+C turns the subtitles off or on; with Shift, it cycles their language.
struct SubtitleKey {
  bool cycle = false;
  friend bool operator==(SubtitleKey, SubtitleKey) = default;
};
using PressAction =
    std::variant<std::monostate, FullscreenToggle, SubtitleKey, TimeCommand, KeyStroke>;

PressAction ActionOfPress(const KeyPress& press);

}  // namespace pc
