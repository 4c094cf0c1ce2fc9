// Test support: what an X window shows, read back from the X server, and
// what it should show of a native frame: the frame through the library's
// scaler in the window's 4:3 letterbox.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "picture/picture_look.h"
#include "video/rgb_image.h"

// Xlib's types, without its macros in the tests that include this.
struct _XDisplay;

namespace pc::test {

using Display = ::_XDisplay;
using Window = unsigned long;

// A connection of this test's own to the X display; nullptr without one.
Display* OpenDisplay();
void CloseDisplay(Display* display);

// The X window behind an SDL window of this process; false when it is not
// an X11 window.
bool X11WindowOf(SDL_Window* window, Display*& display, Window& x_window);

// The window's current contents; an empty image when it cannot be read.
RgbImage CaptureWindow(Display* display, Window window);

// The window's size on the server.
bool WindowSize(Display* display, Window window, int& w, int& h);

// The top-level window of the program `name`, of the process `pid` when
// given: its title (_NET_WM_NAME or WM_NAME) is the name alone or, once it
// plays, the name, " - " and how it plays.
std::optional<Window> FindProgramWindow(Display* display, const std::string& name,
                                        std::optional<long> pid = std::nullopt);
std::string WindowTitle(Display* display, Window window);

// The title as a window manager reads it: the UTF-8 _NET_WM_NAME, and the
// older WM_NAME's bytes (in Latin-1 or the locale's encoding, as its type
// says) and the name of its type ("STRING").
struct WindowNames {
  std::string net_wm_name;
  std::string wm_name;
  std::string wm_name_type;
};
WindowNames WindowNamesOf(Display* display, Window window);

// Where the window's top left corner is on the screen.
bool WindowPlace(Display* display, Window window, int& x, int& y);
// Moves and resizes the window, as a viewer does through a window manager.
void MoveWindow(Display* display, Window window, int x, int y, int w, int h);

// Moves the pointer to the screen's top left corner, off the windows the
// tests open in the middle, so that no movement shows a timeline bar.
void MovePointerAway(Display* display);

// Asks the window to close, as a window manager does (WM_DELETE_WINDOW).
void RequestClose(Display* display, Window window);

// What a window of w x h shows of `native`: the picture scaled with `look`
// into its 4:3 letterbox, black bars around it.
RgbImage InLetterbox(const RgbImage& native, int w, int h, const PictureLook& look = {});

// The pixels in which `shot` (a whole window) differs from `expected`;
// `first` describes the first difference.
int Differences(const RgbImage& shot, const RgbImage& expected, std::string* first);

}  // namespace pc::test
