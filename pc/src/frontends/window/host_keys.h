// Host keys as the period keyboard delivers them into the key buffer, and
// the window's own keys.
//
// Printable characters come from the host's text input (so the layout, Shift
// and a Cyrillic layout are honoured) and are turned into code page 866 with
// the scan code of their key. Keys without a character (Enter, Esc,
// Backspace, Tab, cursor and function keys) and Ctrl+letter come from the key
// presses themselves; extended keys are ASCII 0 plus their scan code.
// Alt+Enter and F11 toggle full screen, Alt+M, Alt+- and Alt+= set the
// sound, Alt+S saves the picture, Alt+C and Alt+Shift+C choose the subtitles
// (frontends/window/subtitle_choice.h) (the window's own keys, WindowKeys), and
// the time keys (timeline/time_keys.h) go to the player: none ever reaches
// the program.
#pragma once

#include <SDL.h>

#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "keyboard/key_stroke.h"
#include "timeline/player_host.h"
#include "timeline/time_keys.h"

namespace pc {

struct KeyPress {
  SDL_Keycode key = SDLK_UNKNOWN;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  Uint16 mod = KMOD_NONE;
};

// The window's own commands.
enum class WindowCommand {
  kFullscreen,
  kMute,
  kQuieter,
  kLouder,
  kSaveShot,
  kSubtitles,         // Alt+C: off, or back on
  kSubtitleLanguage,  // Alt+Shift+C: English, Russian, off
};

// The window's own keys, for its help: as the help writes them, and what
// they do. Enter and Esc at the end are the player's (timeline/player.h).
struct WindowKey {
  std::string_view keys;
  std::string_view what;
};
std::span<const WindowKey> WindowKeys();

// What a press does: nothing of its own (a printable key, whose text input
// follows; a modifier; a key the period keyboard lacks), a command of the
// window's, a time command (Alt+digit as ToTenth), or deliver a key stroke to
// the program.
using PressAction = std::variant<std::monostate, WindowCommand, TimeCommand, ToTenth, KeyStroke>;

PressAction ActionOfPress(const KeyPress& press);

}  // namespace pc
