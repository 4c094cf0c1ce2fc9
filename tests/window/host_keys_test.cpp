#include "frontends/window/host_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace pc {
namespace {

std::string Show(const std::optional<KeyStroke>& key) {
  if (!key) return "no key";
  return "ascii " + std::to_string(key->ascii) + " scan 0x" + [](int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v);
    return std::string(buf);
  }(key->scan);
}

struct PressCase {
  const char* what;
  KeyPress press;
  std::optional<KeyStroke> expected;
};

TEST(KeyOfPress, KeysWithoutTextAsThePeriodKeyboardGivesThem) {
  const PressCase cases[] = {
      {"Enter", {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE}, KeyStroke{13, 0x1C}},
      {"pad Enter", {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM}, KeyStroke{13, 0x1C}},
      {"Esc", {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE}, KeyStroke{27, 0x01}},
      {"Backspace", {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE}, KeyStroke{8, 0x0E}},
      {"Tab", {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE}, KeyStroke{9, 0x0F}},
      {"Shift+Tab", {SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT}, KeyStroke{0, 0x0F}},
      {"Up", {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE}, KeyStroke{0, 0x48}},
      {"Right", {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE}, KeyStroke{0, 0x4D}},
      {"Del", {SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE}, KeyStroke{0, 0x53}},
      {"F1", {SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE}, KeyStroke{0, 0x3B}},
      {"F12", {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE}, KeyStroke{0, 0x86}},
      {"pad 8, Num Lock off", {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE}, KeyStroke{0, 0x48}},
      {"pad 8, Num Lock on: text follows", {SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM}, {}},
      {"Ctrl+A", {SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL}, KeyStroke{1, 0x1E}},
      {"Ctrl+Z", {SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL}, KeyStroke{26, 0x2C}},
      {"Ctrl+C by place on a Cyrillic layout",
       {0x441, SDL_SCANCODE_C, KMOD_LCTRL},
       KeyStroke{3, 0x2E}},
      {"a letter: text follows", {SDLK_a, SDL_SCANCODE_A, KMOD_NONE}, {}},
      {"Space: text follows", {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE}, {}},
      {"Shift alone", {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT}, {}},
      {"Alt+Enter toggles fullscreen", {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT}, {}},
      {"F11 toggles fullscreen", {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE}, {}},
      {"a key the period keyboard lacks", {SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE}, {}},
  };
  for (const PressCase& c : cases) {
    const std::optional<KeyStroke> got = KeyOfPress(c.press);
    EXPECT_EQ(got, c.expected) << c.what << ": expected " << Show(c.expected) << ", got "
                               << Show(got);
  }
}

TEST(IsFullscreenToggle, AltEnterAndF11Only) {
  EXPECT_TRUE(IsFullscreenToggle({SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT}));
  EXPECT_TRUE(IsFullscreenToggle({SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT}));
  EXPECT_TRUE(IsFullscreenToggle({SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE}));
  EXPECT_FALSE(IsFullscreenToggle({SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL}));
  EXPECT_FALSE(IsFullscreenToggle({SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT}));
}

}  // namespace
}  // namespace pc
