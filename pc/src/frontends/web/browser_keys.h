// Key presses on a browser page as the period keyboard delivers them into the
// key buffer, the way the window frontend delivers host keys.
//
// The page reports each press with the key's value under the layout in force
// (`key`: a character such as "a", "Ж" or "!", or a name such as "Enter",
// "ArrowUp", "F5"), the key's place on the keyboard (`code`: "KeyA") and the
// modifiers held. A character is typed text (so the layout, Shift and a
// Cyrillic layout are honoured), turned into code page 866 with the scan code
// of its key. Named keys without a character and Ctrl+letter (by the letter
// key's place) become their period keys; extended keys are ASCII 0 plus their
// scan code. Alt+Enter toggles the page's full screen, and F11 and Tab
// (which moves the focus off the picture) are the browser's own: none of
// them reaches the program, nor does anything pressed with the system's Meta
// key. The time controls' keys (timeline/time_keys.h) are
// the player's and never reach the program either: a host asks
// TimeCommandOfBrowserKey first. The page keeps a few keys for itself
// before the program sees them (web/site/page-keys.js: F6 between the
// picture and its controls, Alt+M mutes) and, off the picture, presses the
// Alt key a player's single key stands for (Space for Alt+P).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "keyboard/key_stroke.h"
#include "timeline/player_host.h"
#include "timeline/time_keys.h"

namespace pc {

struct BrowserKey {
  std::string_view key;
  std::string_view code;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool meta = false;
  bool repeat = false;  // the keyboard's repeat of a key held down
};

// True for the presses that toggle full screen.
bool IsFullscreenToggle(const BrowserKey& press);

// The time control a press gives, if any. Letters and punctuation are named
// by the character when it is a plain one (so Alt+P is P on any Latin
// layout), and otherwise by the key's place (a Cyrillic layout, or a system
// whose Alt types other characters).
std::optional<TimeCommand> TimeCommandOfBrowserKey(const BrowserKey& press);
// The same as the player takes it: Alt+digit as ToTenth with its digit.
std::optional<ViewerInput> TimeInputOfBrowserKey(const BrowserKey& press);

// The key strokes of a press: none for modifiers, the full-screen keys, Tab,
// keys the period keyboard lacks and characters that code page 866 lacks.
std::vector<KeyStroke> KeysOfBrowserKey(const BrowserKey& press);

}  // namespace pc
