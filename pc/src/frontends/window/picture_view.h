// The window and the picture in it. Each new frame goes through the scaler
// (picture/scaler.h) at the size of the 4:3 letterbox of the window's
// drawable area; the part that changed is copied into the window's surface
// and only it is sent to the screen. A frame equal to the last costs neither;
// a new window size scales the last frame to it once.
//
// Overlays (frontends/window/overlay.h: the note, the help, the timeline
// bar) are blended over the scaler's output as it is copied into the
// surface, so the scaler never sees them; an overlay that goes away has the
// picture under it copied back from the scaler's output.
//
// The window's surface is the window system's own framebuffer where it has
// one (on X11, memory shared with the X server): the picture is already at
// its size, and a GPU would have nothing left to do but copy it.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.h"
#include "frontends/window/letterbox.h"
#include "frontends/window/overlay.h"
#include "picture/picture_look.h"
#include "picture/scaler.h"
#include "video/rgb_image.h"

namespace pc {

class PictureView {
 public:
  // Overlays by layer, each drawn over the ones before.
  static constexpr std::size_t kLayers = 5;

  // The window at `at` (a place on the desktop, or SDL's
  // SDL_WINDOWPOS_CENTERED_DISPLAY), of `size` in the desktop's units; an
  // error saying why when it cannot be made.
  static Expected<std::unique_ptr<PictureView>> Open(const std::string& title, PixelPoint at,
                                                     PixelSize size, bool fullscreen,
                                                     PictureLook look);
  ~PictureView();
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  // Takes a new frame, seen at the next Present; false when it shows the
  // same as the last.
  bool Show(const RgbImage& image);
  // Puts an overlay (an empty one for none) in a layer, seen at the next
  // Present; false when the layer already shows it.
  bool SetOverlay(std::size_t layer, Overlay overlay);
  // Puts what changed since the last Present on the screen; after Expose,
  // the whole window.
  void Present();
  // The window was resized, uncovered or restored: its surface may be new,
  // so the picture is copied into it again and all of it put on the screen.
  void Expose() { surface_ = nullptr; }
  void ToggleFullscreen();
  bool fullscreen() const;
  void SetTitle(const std::string& title);

  // The picture's size in the window's pixels now: the letterbox.
  PixelSize picture_size();
  // The point of the picture under a point of the window (in the window's
  // coordinates, which a high-density display counts in larger units than
  // pixels); none without a surface.
  std::optional<PixelPoint> PictureAt(int window_x, int window_y);

  SDL_Window* window() const { return window_; }
  const Scaler& scaler() const { return scaler_; }

 private:
  PictureView(SDL_Window* window, PictureLook look);
  // The window's surface with the scaler fitted to its letterbox; null when
  // there is none.
  SDL_Surface* Fit();
  // Copies a part of the scaler's output, with the overlays over it, into
  // the surface.
  void Copy(SDL_Surface* surface, Region part);

  SDL_Window* window_;
  Scaler scaler_;
  std::array<Overlay, kLayers> overlays_;
  std::vector<std::uint32_t> blended_;  // a part with overlays, before it goes to the surface
  SDL_Surface* surface_ = nullptr;      // the one the scaler is fitted to
  PixelRect box_;                       // the letterbox in it
  std::vector<SDL_Rect> pending_;       // copied and not yet on the screen
  bool whole_ = true;                   // the whole window is to be put on the screen
};

}  // namespace pc
