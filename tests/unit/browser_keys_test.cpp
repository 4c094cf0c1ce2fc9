/*
 * Feeds presses as a browser reports them (the key's value, its physical code and the modifier
 * flags) to the functions that turn them into keystrokes for the program or into time commands.
 * The table tests walk their rows in a loop, and a failing row names itself through `what`.
 * Together the rows fix which of the two strings counts: the typed character, or the key's place
 * where a layout or a modifier changes what is typed. A press that means nothing must give an
 * empty list or an empty optional.
 */
#include "frontends/web/browser_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pc {
namespace {

// Makes failure messages readable: Enter shows as "ascii 13 scan 0x1C", and an empty list as "no
// key" rather than a blank.
std::string Show(const std::vector<KeyStroke>& keys) {
  if (keys.empty()) return "no key";
  std::string shown;
  for (const KeyStroke key : keys) {
    char buf[32];
    // The separator depends on `shown` being empty, so it stands before each key but the first.
    // With both numbers within a byte the longest text is 21 characters, which fits `buf`.
    std::snprintf(buf, sizeof buf, "%sascii %d scan 0x%02X", shown.empty() ? "" : ", ", key.ascii,
                  key.scan);
    shown += buf;
  }
  return shown;
}

struct PressCase {
  const char* what;
  BrowserKey press;
  std::vector<KeyStroke> expected;
};

// This helper and the three after it fill BrowserKey by position: key, code, then Ctrl, Shift, Alt
// and Meta. The flags are all bools, so a change of their order would still compile and quietly
// test other presses. Rows with two modifiers spell the braces out.
BrowserKey Key(const char* key, const char* code) {
  return {key, code};
}
BrowserKey Ctrl(const char* key, const char* code) {
  return {key, code, true};
}
BrowserKey Shift(const char* key, const char* code) {
  return {key, code, false, true};
}
BrowserKey Alt(const char* key, const char* code) {
  return {key, code, false, false, true};
}

TEST(KeysOfBrowserKey, AsThePeriodKeyboardGivesThem) {
  // The character comes from what was typed and the scan code usually from the place: я on KeyZ
  // gives 0xEF, its code page 866 code, with 0x2C. Two rows take the scan code from the character
  // instead: AltGr's @ on KeyQ gives 0x03, the 2 key's, and pad 8 with Num Lock gives 0x09, the
  // top row's 8. Ctrl with a letter gives its number in the alphabet, so A is 1 and Z is 26.
  // Arrows and function keys carry character 0, and only the scan code tells them apart.
  const PressCase cases[] = {
      {"Enter", Key("Enter", "Enter"), {{13, 0x1C}}},
      {"pad Enter", Key("Enter", "NumpadEnter"), {{13, 0x1C}}},
      {"Esc", Key("Escape", "Escape"), {{27, 0x01}}},
      {"Backspace", Key("Backspace", "Backspace"), {{8, 0x0E}}},
      {"Up", Key("ArrowUp", "ArrowUp"), {{0, 0x48}}},
      {"Right", Key("ArrowRight", "ArrowRight"), {{0, 0x4D}}},
      {"PgDn", Key("PageDown", "PageDown"), {{0, 0x51}}},
      {"Del", Key("Delete", "Delete"), {{0, 0x53}}},
      {"F1", Key("F1", "F1"), {{0, 0x3B}}},
      {"F12", Key("F12", "F12"), {{0, 0x86}}},
      {"pad 8, Num Lock off", Key("ArrowUp", "Numpad8"), {{0, 0x48}}},
      {"pad 8, Num Lock on", Key("8", "Numpad8"), {{'8', 0x09}}},
      {"a", Key("a", "KeyA"), {{'a', 0x1E}}},
      {"Shift+a", Shift("A", "KeyA"), {{'A', 0x1E}}},
      {"Shift+1", Shift("!", "Digit1"), {{'!', 0x02}}},
      {"Space", Key(" ", "Space"), {{' ', 0x39}}},
      {"Cyrillic layout: я", Key("\xD1\x8F", "KeyZ"), {{0xEF, 0x2C}}},
      {"AltGr (Ctrl+Alt) typing @", {"@", "KeyQ", true, false, true}, {{'@', 0x03}}},
      {"Ctrl+A", Ctrl("a", "KeyA"), {{1, 0x1E}}},
      {"Ctrl+C, by the key's place", Ctrl("\xD1\x81", "KeyC"), {{3, 0x2E}}},
      {"Ctrl+Z", Ctrl("z", "KeyZ"), {{26, 0x2C}}},
  };
  for (const PressCase& c : cases) {
    const std::vector<KeyStroke> got = KeysOfBrowserKey(c.press);
    EXPECT_EQ(got, c.expected) << c.what << ": expected " << Show(c.expected) << ", got "
                               << Show(got);
  }
}

TEST(KeysOfBrowserKey, NothingForKeysThatAreNotForTheProgram) {
  // `expected` is empty in every row, so the loop asks only that no keystroke comes back.
  const PressCase cases[] = {
      {"Shift alone", Shift("Shift", "ShiftLeft"), {}},
      {"Ctrl alone", Ctrl("Control", "ControlLeft"), {}},
      {"Alt+Enter: full screen", Alt("Enter", "Enter"), {}},
      {"F11: the browser's full screen", Key("F11", "F11"), {}},
      {"Tab: the browser's, off the picture", Key("Tab", "Tab"), {}},
      {"Shift+Tab: the browser's, back", Shift("Tab", "Tab"), {}},
      {"Meta+a: the system's", {"a", "KeyA", false, false, false, true}, {}},
      {"Ctrl+1: not a letter", Ctrl("1", "Digit1"), {}},
      {"a dead key", Key("Dead", "BracketLeft"), {}},
      {"a key the period keyboard lacks", Key("AudioVolumeUp", "AudioVolumeUp"), {}},
      {"\xE2\x82\xAC is not in code page 866", Alt("\xE2\x82\xAC", "KeyE"), {}},
      {"an empty key", Key("", ""), {}},
  };
  for (const PressCase& c : cases) {
    const std::vector<KeyStroke> got = KeysOfBrowserKey(c.press);
    EXPECT_TRUE(got.empty()) << c.what << ": expected no key, got " << Show(got);
  }
  // The pad's Enter toggles too, as it reports the same key under another code. Without Alt, Enter
  // stays a keystroke for the program.
  EXPECT_TRUE(IsFullscreenToggle(Alt("Enter", "NumpadEnter")));
  EXPECT_FALSE(IsFullscreenToggle(Key("Enter", "Enter")));
}

// The time controls' keys, as the page reports them on several layouts and
// systems.
TEST(TimeCommandOfBrowserKey, TheTimeKeysAndOnlyThem) {
  struct Case {
    const char* what;
    BrowserKey press;
    std::optional<TimeCommand> expected;
  };
  using C = TimeCommand;
  // P matches by either string: π or з typed on KeyP and p typed on KeyR all mean play or pause.
  // Modifiers must fit as well: Ctrl or Meta beside Alt gives nothing, and Shift turns an arrow,
  // comma or period into another command but leaves P with none. Alt+7 yields kToTenth without
  // saying which tenth; the next test checks the digit.
  const Case cases[] = {
      {"Pause", Key("Pause", "Pause"), C::kPlayPause},
      {"Alt+P", Alt("p", "KeyP"), C::kPlayPause},
      {"Alt+P where Alt types a character", Alt("\xCF\x80", "KeyP"), C::kPlayPause},
      {"Alt+P on a Cyrillic layout", Alt("\xD0\xB7", "KeyP"), C::kPlayPause},
      {"Alt+P where P is elsewhere", Alt("p", "KeyR"), C::kPlayPause},
      {"Alt+Left", Alt("ArrowLeft", "ArrowLeft"), C::kBack5},
      {"Alt+pad 6, Num Lock off", Alt("ArrowRight", "Numpad6"), C::kForward5},
      {"Alt+Shift+Left", {"ArrowLeft", "ArrowLeft", false, true, true}, C::kBack30},
      {"Alt+Shift+Right", {"ArrowRight", "ArrowRight", false, true, true}, C::kForward30},
      {"Alt+Up", Alt("ArrowUp", "ArrowUp"), C::kFaster},
      {"Alt+Down", Alt("ArrowDown", "ArrowDown"), C::kSlower},
      {"Alt+,", Alt(",", "Comma"), C::kStepBack},
      {"Alt+, where Alt types a character", Alt("\xE2\x89\xA4", "Comma"), C::kStepBack},
      {"Alt+.", Alt(".", "Period"), C::kStepForward},
      {"Alt+Home", Alt("Home", "Home"), C::kRestart},
      {"Alt+End", Alt("End", "End"), C::kToEnd},
      {"Alt+H", Alt("h", "KeyH"), C::kHelp},
      {"Left is the cartoon's", Key("ArrowLeft", "ArrowLeft"), std::nullopt},
      {"P is the cartoon's", Key("p", "KeyP"), std::nullopt},
      {"Alt+O", Alt("o", "KeyO"), std::nullopt},
      {"Alt+Shift+P", {"P", "KeyP", false, true, true}, std::nullopt},
      {"Alt+Shift+, types <", {"<", "Comma", false, true, true}, C::kRetraceBack},
      {"Alt+Shift+. types >", {">", "Period", false, true, true}, C::kRetraceForward},
      {"Alt+L", Alt("l", "KeyL"), C::kLoop},
      {"Alt+[", Alt("[", "BracketLeft"), C::kLoopFrom},
      {"Alt+] where Alt types a character", Alt("\xE2\x80\x98", "BracketRight"), C::kLoopUntil},
      {"Alt+7", Alt("7", "Digit7"), C::kToTenth},
      {"7 is the cartoon's", Key("7", "Digit7"), std::nullopt},
      {"< alone is the cartoon's", {"<", "Comma", false, true, false}, std::nullopt},
      {"AltGr+P (Ctrl+Alt)", {"p", "KeyP", true, false, true}, std::nullopt},
      {"Ctrl+Left", Ctrl("ArrowLeft", "ArrowLeft"), std::nullopt},
      {"Meta+Alt+Left", {"ArrowLeft", "ArrowLeft", false, false, true, true}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeCommandOfBrowserKey(c.press), c.expected) << c.what;
  }
}

TEST(TimeInputOfBrowserKey, AltAndADigitIsThatTenthOfTheWay) {
  // The tenth a press gives, -1 for another input, -2 for none.
  const auto tenth = [](const BrowserKey& press) {
    const std::optional<ViewerInput> input = TimeInputOfBrowserKey(press);
    if (!input) return -2;
    // A variant holding some other input makes get_if return null instead of throwing, which is
    // how Alt+P ends up as -1.
    const auto* to = std::get_if<ToTenth>(&*input);
    return to != nullptr ? to->tenth : -1;
  };
  EXPECT_EQ(tenth(Alt("0", "Digit0")), 0);
  EXPECT_EQ(tenth(Alt("9", "Digit9")), 9);
  EXPECT_EQ(tenth(Alt("\xC3\xA8", "Digit7")), 7) << "by the place where Alt types a character";
  EXPECT_EQ(tenth(Alt("p", "KeyP")), -1);
  EXPECT_EQ(tenth(Key("5", "Digit5")), -2);
}

}  // namespace
}  // namespace pc
