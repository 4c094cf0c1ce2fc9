/*
 * Looks at windows from the X server's side, so that tests can check what is really on the
 * display. A window comes either from SDL, through X11WindowOf, or from a search of the display by
 * title and process. Its pixels are then read into an RgbImage, which Differences compares with
 * the picture InLetterbox builds using the scaler itself. Functions that look at a window report
 * one that has gone by an empty or false result, which depends on the error handler OpenDisplay
 * installs.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format off: the window-system header needs Xlib first.
#include <SDL_syswm.h>
// clang-format on

#include <bit>
#include <cstdio>
#include <cstring>

#include "frontends/window/letterbox.h"
#include "picture/scaler.h"
#include "x11_capture.h"

namespace pc::test {
namespace {

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // A mask of 0 has no lowest set bit: the shift would be as wide as the type and the division
  // below by zero.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long max = mask >> shift;
  // Stretches a channel of any width to 0 to 255. With the mask 0xF800 the shift is 11 and the
  // maximum 31, so 31 becomes 255 and 16 becomes 131.
  return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / max);
}

const std::uint8_t* At(const RgbImage& image, int x, int y) {
  return &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
}

std::string Rgb(const std::uint8_t* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "(%d,%d,%d)", p[0], p[1], p[2]);
  return buf;
}

// Windows come and go while the tests look at them (a program that ends takes
// its window with it): a request about a window that just went away is not a
// reason to end the test process, as Xlib's default handler would.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

Display* OpenDisplay() {
  // The handler holds for the whole process and not for one connection, so it also covers requests
  // made over SDL's.
  XSetErrorHandler(IgnoreErrors);
  return XOpenDisplay(nullptr);
}

void CloseDisplay(Display* display) {
  // XCloseDisplay doesn't take null, which is what OpenDisplay returns when there is no display.
  if (display != nullptr) XCloseDisplay(display);
}

bool X11WindowOf(SDL_Window* window, Display*& display, Window& x_window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the structure to know its layout, and the query fails if it is not
  // filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_FALSE || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  // The connection stays SDL's: the caller may use it but must not close it. When the result is
  // false, both outputs are left as they were.
  display = info.info.x11.display;
  x_window = info.info.x11.window;
  return true;
}

bool WindowSize(Display* display, Window window, int& w, int& h) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  w = attributes.width;
  h = attributes.height;
  return true;
}

RgbImage CaptureWindow(Display* display, Window window) {
  RgbImage out;
  int w = 0;
  int h = 0;
  // Waits until the server has carried out everything sent over this connection, so that drawing
  // still on its way is in the capture.
  XSync(display, False);
  if (!WindowSize(display, window, w, h)) return out;
  XImage* image = XGetImage(display, window, 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return out;
  out.Resize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      // The masks come with the image, so the order and the width of the channels may differ
      // between displays.
      p[0] = Channel(pixel, image->red_mask);
      p[1] = Channel(pixel, image->green_mask);
      p[2] = Channel(pixel, image->blue_mask);
    }
  }
  XDestroyImage(image);
  return out;
}

WindowNames WindowNamesOf(Display* display, Window window) {
  WindowNames names;
  XTextProperty property{};
  if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
    names.wm_name.assign(reinterpret_cast<char*>(property.value), property.nitems);
    XFree(property.value);
    if (char* type = XGetAtomName(display, property.encoding); type != nullptr) {
      names.wm_name_type = type;
      XFree(type);
    }
  }
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length is counted in units of four bytes, so up to 4096 bytes of the title are read. A
  // property of another type than UTF8_STRING gives no items, and the name stays empty.
  if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    names.net_wm_name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return names;
}

std::string WindowTitle(Display* display, Window window) {
  const WindowNames names = WindowNamesOf(display, window);
  return names.net_wm_name.empty() ? names.wm_name : names.net_wm_name;
}

bool WindowPlace(Display* display, Window window, int& x, int& y) {
  Window child = 0;
  XSync(display, False);
  // Translates the window's own corner (0, 0) to the root window, which gives its place on the
  // screen even when it sits inside a window manager's frame.
  return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) !=
         0;
}

void MoveWindow(Display* display, Window window, int x, int y, int w, int h) {
  XMoveResizeWindow(display, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
  XSync(display, False);
}

// The process that owns a window, as its _NET_WM_PID property says.
std::optional<long> WindowPid(Display* display, Window window) {
  const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::optional<long> pid;
  if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    // Xlib hands over items of format 32 as an array of long, even where long has 64 bits, so
    // reading an int array here would be wrong.
    if (count == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

std::optional<Window> FindProgramWindow(Display* display, const std::string& name,
                                        std::optional<long> pid) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return std::nullopt;
  }
  std::optional<Window> found;
  // The root's children are listed from the bottom of the stack up, so the lowest match is the one
  // returned.
  for (unsigned int i = 0; i < count && !found; ++i) {
    const std::string title = WindowTitle(display, children[i]);
    // For "fixture" this takes "fixture" and "fixture - saved x.png" but not "fixture2".
    if (title != name && !title.starts_with(name + " - ")) continue;
    // A window without the property has no process ID, and so never matches one that was asked
    // for.
    if (pid && WindowPid(display, children[i]) != pid) continue;
    found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

void MovePointerAway(Display* display) {
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
  XSync(display, False);
}

void RequestClose(Display* display, Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window, which can
  // then close it in its own way.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
}

RgbImage InLetterbox(const RgbImage& native, int w, int h, const PictureLook& look) {
  const PixelRect fit = FitFourThree(w, h);
  Scaler scaler(look, PixelLayout::kRgb24);
  scaler.SetOutputSize(fit.w, fit.h);
  scaler.Update(native);
  RgbImage window;
  window.Resize(w, h);
  for (int y = 0; y < fit.h; ++y) {
    // Each scaled row is copied to its place inside the bars. What lies outside the fitted
    // rectangle stays as Resize left it.
    std::memcpy(&window.rgb[(static_cast<std::size_t>(fit.y + y) * w + fit.x) * 3], scaler.row(y),
                scaler.stride());
  }
  return window;
}

int Differences(const RgbImage& shot, const RgbImage& expected, std::string* first) {
  if (shot.width != expected.width || shot.height != expected.height) {
    if (first != nullptr) {
      *first = "expected a window of " + std::to_string(expected.width) + "x" +
               std::to_string(expected.height) + ", got " + std::to_string(shot.width) + "x" +
               std::to_string(shot.height);
    }
    // A wrong size counts as every expected pixel being wrong, so it can't pass for a match.
    return expected.width * expected.height;
  }
  int differences = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* want = At(expected, x, y);
      const std::uint8_t* got = At(shot, x, y);
      if (std::memcmp(want, got, 3) == 0) continue;
      // The count must stand first in the condition: behind the null check, nothing would be
      // counted for a caller that wants no description.
      if (differences++ == 0 && first != nullptr) {
        *first = "window pixel " + std::to_string(x) + "," + std::to_string(y) + ": expected " +
                 Rgb(want) + ", got " + Rgb(got);
      }
    }
  }
  return differences;
}

}  // namespace pc::test
