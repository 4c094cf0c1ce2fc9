#include "frontends/web/browser_keys.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "keyboard/key_script.h"
#include "keyboard/typed_text.h"
#include "pc/cp866.h"

namespace pc {
namespace {

// The page's names of keys that bring no character, and the names the key
// tables know them by. The number pad with Num Lock off reports its cursor
// keys under these names too. Tab is not among them: on the page it moves
// the focus on, and no cartoon needs it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNamedKeys = {{
    {"Enter", "Enter"},
    {"Escape", "Esc"},
    {"Backspace", "Backspace"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PgUp"},
    {"PageDown", "PgDn"},
    {"Insert", "Ins"},
    {"Delete", "Del"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"F12", "F12"},
}};

// Whether `key` is one character (a code point) rather than a name.
bool IsOneCharacter(std::string_view key) {
  std::size_t i = 0;
  return !key.empty() && NextUtf8(key, i) && i == key.size();
}

// The letter 0..25 of a letter key's place ("KeyA".."KeyZ").
std::optional<int> LetterPlace(std::string_view code) {
  if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z') {
    return std::nullopt;
  }
  return code[3] - 'A';
}

// The time controls' keys: by the page's name for the keys without a
// character, by the character for the others, or else by the key's place.
struct ControlName {
  std::string_view key;
  std::string_view code;
  ControlKey control;
};
constexpr std::array<ControlName, 29> kControlNames = {{
    {"Pause", "Pause", ControlKey::kPause},
    {"ArrowLeft", "", ControlKey::kLeft},
    {"ArrowRight", "", ControlKey::kRight},
    {"ArrowUp", "", ControlKey::kUp},
    {"ArrowDown", "", ControlKey::kDown},
    {"Home", "", ControlKey::kHome},
    {"End", "", ControlKey::kEnd},
    {"p", "KeyP", ControlKey::kP},
    {"h", "KeyH", ControlKey::kH},
    {"l", "KeyL", ControlKey::kL},
    {",", "Comma", ControlKey::kComma},
    {".", "Period", ControlKey::kPeriod},
    // The same keys with Shift, on a layout that types these there.
    {"<", "", ControlKey::kComma},
    {">", "", ControlKey::kPeriod},
    {"[", "BracketLeft", ControlKey::kLeftBracket},
    {"]", "BracketRight", ControlKey::kRightBracket},
    {"0", "Digit0", ControlKey::kDigit},
    {"1", "Digit1", ControlKey::kDigit},
    {"2", "Digit2", ControlKey::kDigit},
    {"3", "Digit3", ControlKey::kDigit},
    {"4", "Digit4", ControlKey::kDigit},
    {"5", "Digit5", ControlKey::kDigit},
    {"6", "Digit6", ControlKey::kDigit},
    {"7", "Digit7", ControlKey::kDigit},
    {"8", "Digit8", ControlKey::kDigit},
    {"9", "Digit9", ControlKey::kDigit},
}};

bool IsPlainCharacter(std::string_view key) {
  return key.size() == 1 && key[0] > ' ' && key[0] < 0x7F;
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

const ControlName* ControlNameOf(const BrowserKey& press) {
  const bool plain = IsPlainCharacter(press.key);
  for (const ControlName& name : kControlNames) {
    if (plain ? name.key.size() == 1 && Lower(press.key[0]) == name.key[0]
              : press.key == name.key || (!name.code.empty() && press.code == name.code)) {
      return &name;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<TimeCommand> TimeCommandOfBrowserKey(const BrowserKey& press) {
  if (press.meta) return std::nullopt;
  const ControlName* name = ControlNameOf(press);
  if (name == nullptr) return std::nullopt;
  return TimeCommandOf(name->control, press.alt, press.shift, press.ctrl);
}

std::optional<ViewerInput> TimeInputOfBrowserKey(const BrowserKey& press) {
  const std::optional<TimeCommand> command = TimeCommandOfBrowserKey(press);
  if (!command) return std::nullopt;
  if (*command != TimeCommand::kToTenth) return ViewerInput(*command);
  return ViewerInput(ToTenth{ControlNameOf(press)->key[0] - '0'});
}

bool IsFullscreenToggle(const BrowserKey& press) {
  return press.key == "F11" || (press.key == "Enter" && press.alt);
}

std::vector<KeyStroke> KeysOfBrowserKey(const BrowserKey& press) {
  if (press.meta || IsFullscreenToggle(press)) return {};
  if (press.ctrl && !press.alt) {
    // Ctrl+letter by the key's place.
    if (const std::optional<int> letter = LetterPlace(press.code)) {
      return {KeyOfCtrlLetter(*letter)};
    }
  }
  for (const auto& [key, name] : kNamedKeys) {
    if (press.key == key) return {*KeyByName(name)};
  }
  // Ctrl with Alt is how some systems report AltGr, which types characters.
  if (IsOneCharacter(press.key) && (!press.ctrl || press.alt)) return KeysOfText(press.key);
  return {};
}

}  // namespace pc
