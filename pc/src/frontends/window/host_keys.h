// Host keys as the period keyboard delivers them into the key buffer.
//
// Printable characters come from the host's text input (so the layout, Shift
// and a Cyrillic layout are honoured) and are turned into code page 866 with
// the scan code of their key. Keys without a character (Enter, Esc,
// Backspace, Tab, cursor and function keys) and Ctrl+letter come from the key
// presses themselves; extended keys are ASCII 0 plus their scan code.
// Alt+Enter and F11 toggle fullscreen and never reach the program.
#pragma once

#include <SDL.h>

#include <optional>

#include "keyboard/key_stroke.h"

namespace pc {

struct KeyPress {
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  Uint16 mod = KMOD_NONE;
};

// True for the presses that toggle fullscreen.
bool IsFullscreenToggle(const KeyPress& press);

// The key stroke of a press, for the keys that bring no text input; nothing
// for printable keys (their text input follows), modifiers, the fullscreen
// toggle and keys the period keyboard lacks.
std::optional<KeyStroke> KeyOfPress(const KeyPress& press);

}  // namespace pc
