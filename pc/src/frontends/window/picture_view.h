// The window and the picture in it. Each new frame goes through the scaler
// (picture/scaler.h) at the size of the 4:3 letterbox of the window's
// drawable area; the part that changed is copied into the window's surface
// and only it is sent to the screen. A frame equal to the last costs neither;
// a new window size scales the last frame to it once.
//
// The window's surface is the window system's own framebuffer where it has
// one (on X11, memory shared with the X server): the picture is already at
// its size, and a GPU would have nothing left to do but copy it.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "base/expected.h"
#include "frontends/window/letterbox.h"
#include "picture/picture_look.h"
#include "picture/scaler.h"
#include "video/rgb_image.h"

namespace pc {

class PictureView {
 public:
  // An error saying why when the window cannot be made.
  static Expected<std::unique_ptr<PictureView>> Open(const std::string& title, PixelSize size,
                                                     bool fullscreen, PictureLook look);
  ~PictureView();
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  // Takes a new frame, seen at the next Present; false when it shows the
  // same as the last.
  bool Show(const RgbImage& image);
  // Puts what changed since the last Present on the screen; after Expose,
  // the whole window.
  void Present();
  // The window was resized, uncovered or restored: its surface may be new,
  // so the picture is copied into it again and all of it put on the screen.
  void Expose() { surface_ = nullptr; }
  void ToggleFullscreen();
  void SetTitle(const std::string& title);

  SDL_Window* window() const { return window_; }

 private:
  PictureView(SDL_Window* window, PictureLook look);
  // The window's surface with the scaler fitted to its letterbox; null when
  // there is none.
  SDL_Surface* Fit();
  // Copies a part of the scaler's output into the surface.
  void Copy(SDL_Surface* surface, Region part);

  SDL_Window* window_;
  Scaler scaler_;
  SDL_Surface* surface_ = nullptr;  // the one the scaler is fitted to
  PixelRect box_;                   // the letterbox in it
  Region pending_;                  // copied and not yet on the screen
  bool whole_ = true;               // the whole window is to be put on the screen
};

}  // namespace pc
