#include "frontends/window/picture_view.h"

namespace pc {

Expected<std::unique_ptr<PictureView>> PictureView::Open(const std::string& title, PixelSize size,
                                                         bool fullscreen) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (window == nullptr) return Invalid(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window, 160, 120);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    const std::string why = std::string("cannot draw in the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    return Invalid(why);
  }
  return std::unique_ptr<PictureView>(new PictureView(window, renderer));
}

PictureView::PictureView(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {}

PictureView::~PictureView() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void PictureView::Show(const RgbImage& image) {
  if (image.width <= 0 || image.height <= 0) return;
  if (texture_ == nullptr || texture_w_ != image.width || texture_h_ != image.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING,
                                 image.width, image.height);
    if (texture_ == nullptr) return;
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_w_ = image.width;
    texture_h_ = image.height;
  }
  SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width * 3);
}

void PictureView::Present() {
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ != nullptr) {
    const PixelRect fit = FitFourThree(out_w, out_h);
    const SDL_Rect dst = {fit.x, fit.y, fit.w, fit.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void PictureView::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void PictureView::SetTitle(const std::string& title) {
  SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace pc
