#include "frontends/window/picture_view.h"

#include <string_view>

namespace pc {

Expected<std::unique_ptr<PictureView>> PictureView::Open(const std::string& title, PixelSize size,
                                                         bool fullscreen, PictureLook look) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // On X11 the surface is memory shared with the server, not a texture that
  // a GL driver (on many machines one drawing on the CPU) copies once more;
  // the user's SDL_FRAMEBUFFER_ACCELERATION still decides. Other window
  // systems keep SDL's own choice: some have no surface but a texture.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (window == nullptr) return Invalid(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window, 160, 120);
  if (SDL_GetWindowSurface(window) == nullptr) {
    const std::string why = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return Invalid(why);
  }
  return std::unique_ptr<PictureView>(new PictureView(window, look));
}

PictureView::PictureView(SDL_Window* window, PictureLook look)
    : window_(window), scaler_(look, PixelLayout::kXrgb32) {}

PictureView::~PictureView() {
  SDL_DestroyWindow(window_);
}

SDL_Surface* PictureView::Fit() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return nullptr;
  const PixelRect box = FitFourThree(surface->w, surface->h);
  if (surface == surface_ && box == box_) return surface;
  // A new surface: black bars, and the last frame scaled to the letterbox.
  surface_ = surface;
  box_ = box;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  scaler_.SetOutputSize(box.w, box.h);
  Copy(surface, {0, 0, scaler_.width(), scaler_.height()});
  whole_ = true;
  return surface;
}

void PictureView::Copy(SDL_Surface* surface, Region part) {
  if (part.empty() || scaler_.width() == 0) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const int bytes = surface->format->BytesPerPixel;
  std::uint8_t* dst = pixels + static_cast<std::ptrdiff_t>(box_.y + part.y) * surface->pitch +
                      static_cast<std::ptrdiff_t>(box_.x + part.x) * bytes;
  // The scaler's 0x00RRGGBB words, converted where the window takes another
  // format.
  SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGB888, scaler_.row(part.y) + part.x * 4,
                    static_cast<int>(scaler_.stride()), surface->format->format, dst,
                    surface->pitch);
  pending_ = Union(pending_, part);
}

bool PictureView::Show(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  // Fitted first: a new size scales the last frame, then the new one's
  // changes follow. Without a surface the scaler keeps the frame for later.
  SDL_Surface* surface = Fit();
  const Region changed = scaler_.Update(image);
  if (surface != nullptr) Copy(surface, changed);
  return !changed.empty();
}

void PictureView::Present() {
  if (Fit() == nullptr) return;
  if (whole_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!pending_.empty()) {
    const SDL_Rect rect = {box_.x + pending_.x, box_.y + pending_.y, pending_.w, pending_.h};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
  whole_ = false;
  pending_ = {};
}

void PictureView::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PictureView::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace pc
