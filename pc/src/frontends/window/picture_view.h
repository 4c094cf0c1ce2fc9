// The window and the picture in it: each new frame is streamed into a
// texture at the screen's native size and drawn, nearest-neighbour so pixels
// stay sharp, into the 4:3 letterbox of the window's drawable area.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "base/expected.h"
#include "frontends/window/letterbox.h"
#include "video/rgb_image.h"

namespace pc {

class PictureView {
 public:
  // An error saying why when the window cannot be made.
  static Expected<std::unique_ptr<PictureView>> Open(const std::string& title, PixelSize size,
                                                     bool fullscreen);
  ~PictureView();
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  // Takes a new frame; it is seen at the next Present.
  void Show(const RgbImage& image);
  // Draws the last frame into the letterbox and puts it on the screen.
  void Present();
  void ToggleFullscreen();
  void SetTitle(const std::string& title);

  SDL_Window* window() const { return window_; }
  Uint32 window_id() const { return SDL_GetWindowID(window_); }

 private:
  PictureView(SDL_Window* window, SDL_Renderer* renderer);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0;
  int texture_h_ = 0;
};

}  // namespace pc
