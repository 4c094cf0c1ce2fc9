/*
 * Checks what one key press in the window turns into: a keystroke for the program, a time command,
 * a jump to a tenth, a command to the window itself, or nothing. Each test hands a table of
 * presses to ExpectActions, which puts them one at a time through ActionOfPress and compares the
 * whole variant, so both the kind of action and its value must match. Show turns an action into
 * words for the failure messages. A press is given as an SDL key code, a scancode and modifier
 * flags, built by hand, so the tests open no window and can name layouts that the host doesn't
 * have.
 */
#include "frontends/window/host_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "keyboard/key_script.h"

namespace pc {
namespace {

// Tries the alternatives of the variant one by one, so a new alternative in PressAction needs a
// branch here before the final std::get.
std::string Show(const PressAction& action) {
  if (std::holds_alternative<std::monostate>(action)) return "nothing";
  if (const auto* own = std::get_if<WindowCommand>(&action)) {
    // Prints the enumerator's numeric value, which has to be looked up in the enum; the words
    // before it tell a window command from a time command with the same number.
    return "window command " + std::to_string(static_cast<int>(*own));
  }
  if (const auto* tenth = std::get_if<ToTenth>(&action)) {
    return "to tenth " + std::to_string(tenth->tenth);
  }
  if (const auto* command = std::get_if<TimeCommand>(&action)) {
    return "time command " + std::to_string(static_cast<int>(*command));
  }
  // The only alternative left by now. With any other held, std::get would throw
  // std::bad_variant_access and the test would fail with that instead of a readable message.
  const KeyStroke key = std::get<KeyStroke>(action);
  // Room for the longest text: 18 fixed characters, up to 11 for a 32-bit decimal with its sign, 8
  // hex digits and the closing null make 38.
  char text[40];
  // Enter, for example, reads "key ascii 13 scan 0x1C"; the code is printed as a number because
  // many of these keys have a control code or 0, which wouldn't show as a character.
  std::snprintf(text, sizeof text, "key ascii %d scan 0x%02X", key.ascii, key.scan);
  return text;
}

// A table row, filled by position, so the order of the fields matters. The type written for
// `expected` picks the variant's alternative: ToTenth{0} is a different action from
// std::monostate{}, though both may look empty.
struct PressCase {
  const char* what;
  KeyPress press;
  PressAction expected;
};

// A mismatch doesn't end the loop, so one run reports all the wrong rows of a table. `what` is the
// only thing in the message that tells which row failed, so keep it distinct.
void ExpectActions(const std::vector<PressCase>& cases) {
  for (const PressCase& c : cases) {
    const PressAction got = ActionOfPress(c.press);
    EXPECT_EQ(got, c.expected) << c.what << ": expected " << Show(c.expected) << ", got "
                               << Show(got);
  }
}

// Covers the presses that become a KeyStroke of character code and scan code. Keys without a
// character have code 0, and Shift+Tab is one of them: it keeps Tab's scan code 0x0F but loses its
// 9. Ctrl with a letter gives the letter's place in the alphabet counted from 1, so P gives 16,
// while KeyOfCtrlLetter counts from 0 and takes 7 for H.
TEST(ActionOfPress, CartoonKeysAsThePeriodKeyboardGivesThem) {
  // F1 to F10 run from 0x3B to 0x44, but F12 is 0x86 and not 0x3B + 11 = 0x46, so it can't be had
  // by counting on. In the Cyrillic row the key code 0x441 is no Latin letter, and only the
  // scancode can lead to Ctrl+C.
  ExpectActions({
      {"Enter", {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE}, KeyStroke{13, 0x1C}},
      {"pad Enter", {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM}, KeyStroke{13, 0x1C}},
      {"Esc", {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE}, KeyStroke{27, 0x01}},
      {"Backspace", {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE}, KeyStroke{8, 0x0E}},
      {"Tab", {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE}, KeyStroke{9, 0x0F}},
      {"Shift+Tab", {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT}, KeyStroke{0, 0x0F}},
      {"Up", {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE}, KeyStroke{0, 0x48}},
      {"Down", {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE}, KeyStroke{0, 0x50}},
      {"Left", {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE}, KeyStroke{0, 0x4B}},
      {"Right", {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE}, KeyStroke{0, 0x4D}},
      {"Home", {SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE}, KeyStroke{0, 0x47}},
      {"End", {SDLK_END, SDL_SCANCODE_END, KMOD_NONE}, KeyStroke{0, 0x4F}},
      {"PgUp", {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE}, KeyStroke{0, 0x49}},
      {"PgDn", {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE}, KeyStroke{0, 0x51}},
      {"Ins", {SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE}, KeyStroke{0, 0x52}},
      {"Del", {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE}, KeyStroke{0, 0x53}},
      {"F1", {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE}, KeyStroke{0, 0x3B}},
      {"F10", {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE}, KeyStroke{0, 0x44}},
      {"F12", {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE}, KeyStroke{0, 0x86}},
      {"pad 8, Num Lock off", {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE}, KeyStroke{0, 0x48}},
      {"Ctrl+A", {SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL}, KeyStroke{1, 0x1E}},
      {"Ctrl+H", {SDLK_h, SDL_SCANCODE_H, KMOD_LCTRL}, KeyOfCtrlLetter('h' - 'a')},
      {"Ctrl+P", {SDLK_p, SDL_SCANCODE_P, KMOD_RCTRL}, KeyStroke{16, 0x19}},
      {"Ctrl+Z", {SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL}, KeyStroke{26, 0x2C}},
      {"Ctrl+C by place on a Cyrillic layout",
       {0x441, SDL_SCANCODE_C, KMOD_LCTRL},
       KeyStroke{3, 0x2E}},
      // Ctrl never makes a time key: Ctrl+Alt+Left is the cartoon's Left.
      {"Ctrl+Alt+Left", {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL | KMOD_LALT}, KeyStroke{0, 0x4B}},
      // Shift with a time key's key that is not in the table is the cartoon's.
      {"Alt+Shift+Up", {SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT | KMOD_LSHIFT}, KeyStroke{0, 0x48}},
  });
}

// Either Alt key works, and adding Shift selects another command on the same key, such as 30 in
// place of 5 for the arrows. Pause is the one key here that needs no Alt.
TEST(ActionOfPress, TimeKeysGiveTheirCommandsAndNothingForTheCartoon) {
  using C = TimeCommand;
  // The digits 0, 1 and 9 are the ends of the range: SDL's scancodes run from 1 to 9 and put 0
  // after them, so taking the distance from the scancode of 1 would make 0 come out as 9. The row
  // with key code 0xE8 has no digit in its key code, so its 7 must come from the scancode.
  ExpectActions({
      {"Pause", {SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE}, C::kPlayPause},
      {"Alt+P", {SDLK_p, SDL_SCANCODE_P, KMOD_LALT}, C::kPlayPause},
      {"Alt+Left", {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT}, C::kBack5},
      {"Alt+Right", {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_RALT}, C::kForward5},
      {"Alt+Shift+Left", {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT | KMOD_LSHIFT}, C::kBack30},
      {"Alt+Shift+Right", {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LALT | KMOD_RSHIFT}, C::kForward30},
      {"Alt+Down", {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_LALT}, C::kSlower},
      {"Alt+Up", {SDLK_UP, SDL_SCANCODE_UP, KMOD_LALT}, C::kFaster},
      {"Alt+,", {SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT}, C::kStepBack},
      {"Alt+.", {SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_LALT}, C::kStepForward},
      {"Alt+Shift+,", {SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_LALT | KMOD_LSHIFT}, C::kRetraceBack},
      {"Alt+Shift+.",
       {SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_LALT | KMOD_RSHIFT},
       C::kRetraceForward},
      {"Alt+L", {SDLK_l, SDL_SCANCODE_L, KMOD_LALT}, C::kLoop},
      {"Alt+[", {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, KMOD_LALT}, C::kLoopFrom},
      {"Alt+]", {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, KMOD_LALT}, C::kLoopUntil},
      {"Alt+0", {SDLK_0, SDL_SCANCODE_0, KMOD_LALT}, ToTenth{0}},
      {"Alt+1", {SDLK_1, SDL_SCANCODE_1, KMOD_LALT}, ToTenth{1}},
      {"Alt+9", {SDLK_9, SDL_SCANCODE_9, KMOD_RALT}, ToTenth{9}},
      {"Alt+7 on a layout whose digits need Shift, by place",
       {0xE8, SDL_SCANCODE_7, KMOD_LALT},
       ToTenth{7}},
      {"Alt+Home", {SDLK_HOME, SDL_SCANCODE_HOME, KMOD_LALT}, C::kRestart},
      {"Alt+End", {SDLK_END, SDL_SCANCODE_END, KMOD_LALT}, C::kToEnd},
      {"Alt+H", {SDLK_h, SDL_SCANCODE_H, KMOD_LALT}, C::kHelp},
      {"Alt+P with Num Lock on", {SDLK_p, SDL_SCANCODE_P, KMOD_LALT | KMOD_NUM}, C::kPlayPause},
      {"Alt+P on a Cyrillic layout, by place", {0x437, SDL_SCANCODE_P, KMOD_LALT}, C::kPlayPause},
      {"Alt+. on a Cyrillic layout, by place",
       {0x44E, SDL_SCANCODE_PERIOD, KMOD_LALT},
       C::kStepForward},
  });
}

// Pins the borders between the window's commands, the program's keys and no action. One modifier
// can move a press across: Alt+C is for the window, and with Ctrl added it becomes the program's
// keystroke 3; Alt+S saves a shot, and with Shift added it does nothing.
TEST(ActionOfPress, FullScreenTogglesAndKeysWithoutAnActionOfTheirOwn) {
  // std::monostate is a checked result, not a gap. For a printable key, a KeyStroke here as well
  // as the text input that follows would give the character twice. Num Lock decides this for pad
  // 8: on, it is left to text input; off, it is Up, as the first table has it.
  ExpectActions({
      {"Alt+Enter", {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT}, WindowCommand::kFullscreen},
      {"Alt+pad Enter",
       {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT},
       WindowCommand::kFullscreen},
      {"F11", {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE}, WindowCommand::kFullscreen},
      {"Alt+M", {SDLK_m, SDL_SCANCODE_M, KMOD_LALT}, WindowCommand::kMute},
      {"Alt+M on a Cyrillic layout, by place",
       {0x44C, SDL_SCANCODE_M, KMOD_LALT},
       WindowCommand::kMute},
      {"Alt+-", {SDLK_MINUS, SDL_SCANCODE_MINUS, KMOD_LALT}, WindowCommand::kQuieter},
      {"Alt+=", {SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LALT}, WindowCommand::kLouder},
      {"Alt+S", {SDLK_s, SDL_SCANCODE_S, KMOD_LALT}, WindowCommand::kSaveShot},
      {"Alt+Shift+S is none of the window's",
       {SDLK_s, SDL_SCANCODE_S, KMOD_LALT | KMOD_LSHIFT},
       std::monostate{}},
      {"a digit alone: its text input follows",
       {SDLK_5, SDL_SCANCODE_5, KMOD_NONE},
       std::monostate{}},
      {"Ctrl+Enter is Enter", {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL}, KeyStroke{13, 0x1C}},
      {"Alt+C", {SDLK_c, SDL_SCANCODE_C, KMOD_LALT}, WindowCommand::kSubtitles},
      {"Alt+Shift+C",
       {SDLK_c, SDL_SCANCODE_C, KMOD_RALT | KMOD_LSHIFT},
       WindowCommand::kSubtitleLanguage},
      {"Alt+C on a Cyrillic layout, by place",
       {0x441, SDL_SCANCODE_C, KMOD_LALT},
       WindowCommand::kSubtitles},
      {"Ctrl+Alt+C is the cartoon's Ctrl+C",
       {SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LALT},
       KeyStroke{3, 0x2E}},
      {"C alone", {SDLK_c, SDL_SCANCODE_C, KMOD_NONE}, std::monostate{}},
      // Printable keys: their text input follows.
      {"a letter", {SDLK_a, SDL_SCANCODE_A, KMOD_NONE}, std::monostate{}},
      {"P alone", {SDLK_p, SDL_SCANCODE_P, KMOD_NONE}, std::monostate{}},
      {"a comma", {SDLK_COMMA, SDL_SCANCODE_COMMA, KMOD_NONE}, std::monostate{}},
      {"Space", {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE}, std::monostate{}},
      {"pad 8, Num Lock on", {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM}, std::monostate{}},
      {"Shift alone", {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, std::monostate{}},
      {"Shift+Pause", {SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LSHIFT}, std::monostate{}},
      {"a key the period keyboard lacks",
       {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE},
       std::monostate{}},
  });
}

}  // namespace
}  // namespace pc
