/*
 * Keeps a window's surface in step with the scaler's output and the overlays over it. A frame goes
 * into the scaler, Copy blends and converts the changed part into the surface and notes its
 * rectangle, and Present sends the noted rectangles to the screen. Whatever touches the surface
 * calls Fit first, because SDL may replace the surface when the window changes. Regions are in
 * picture coordinates until Copy adds the letterbox's corner, box_.
 */
#include "frontends/window/picture_view.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "frontends/window/sdl_video.h"

namespace pc {
namespace {

// Pending rectangles beyond this many are sent as the one around them all.
constexpr std::size_t kMostPending = 8;

// Edges are half-open, so rectangles that merely touch share nothing: x 0, width 10 against x 10
// gives left = right = 10 and an empty region.
Region Intersection(Region a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w);
  const int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

Region RegionOf(const PixelRect& r) {
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

Expected<std::unique_ptr<PictureView>> PictureView::Open(const std::string& title, PixelPoint at,
                                                         PixelSize size, bool fullscreen,
                                                         PictureLook look) {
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
  SDL_Window* window = SDL_CreateWindow(title.c_str(), at.x, at.y, size.w, size.h, flags);
  if (window == nullptr) return Invalid(std::string("cannot open a window: ") + SDL_GetError());
  SetWindowTitle(window, title);
  SDL_SetWindowMinimumSize(window, 160, 120);
  // Asked for here so that a window that cannot be drawn in fails in Open. The message is built
  // before SDL_DestroyWindow, which may change SDL's error text.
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
  // The surface belongs to the window and goes with it, so surface_ is not freed.
  SDL_DestroyWindow(window_);
}

// Does its work only when the surface or the letterbox differs from the one remembered; Expose
// forces it by clearing surface_. A 1920 x 1080 surface gets a 1440 x 1080 box at x 240.
SDL_Surface* PictureView::Fit() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return nullptr;
  const PixelRect box = FitFourThree(surface->w, surface->h);
  if (surface == surface_ && box == box_) return surface;
  // A new surface: black bars, and the last frame scaled to the letterbox.
  surface_ = surface;
  // Must be set before Copy, which places its pixels by box_.
  box_ = box;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  scaler_.SetOutputSize(box.w, box.h);
  Copy(surface, {0, 0, scaler_.width(), scaler_.height()});
  // The bars are not in pending_, so only a full update shows them. It also covers rectangles
  // still pending from the former surface, which may not fit this one.
  whole_ = true;
  return surface;
}

void PictureView::Copy(SDL_Surface* surface, Region part) {
  // An overlay may reach beyond the picture, or have been laid out for a larger one; clipping
  // keeps the reads and writes below inside both buffers.
  part = Intersection(part, {0, 0, scaler_.width(), scaler_.height()});
  if (part.empty()) return;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  const int bytes = surface->format->BytesPerPixel;
  // With the box at x 240, part.x 100 and 4 bytes a pixel, a row starts 1360 bytes into the
  // surface's row, but 400 into the scaler's.
  std::uint8_t* dst = pixels + static_cast<std::ptrdiff_t>(box_.y + part.y) * surface->pitch +
                      static_cast<std::ptrdiff_t>(box_.x + part.x) * bytes;
  const std::uint8_t* src = scaler_.row(part.y) + part.x * 4;
  int src_pitch = static_cast<int>(scaler_.stride());
  // Without an overlay here the scaler's rows are converted directly; otherwise they are blended
  // in a copy, so the scaler's output stays clean for when the overlay goes.
  const bool covered = std::any_of(overlays_.begin(), overlays_.end(), [&](const Overlay& o) {
    return !Intersection(part, o.rect()).empty();
  });
  if (covered) {
    blended_.resize(static_cast<std::size_t>(part.w) * part.h);
    for (int y = 0; y < part.h; ++y) {
      std::uint32_t* row = blended_.data() + static_cast<std::size_t>(y) * part.w;
      std::memcpy(row, src + static_cast<std::ptrdiff_t>(y) * src_pitch, part.w * 4);
      for (const Overlay& overlay : overlays_) BlendRow(overlay, part.y + y, part.x, part.w, row);
    }
    src = reinterpret_cast<const std::uint8_t*>(blended_.data());
    src_pitch = part.w * 4;
  }
  // The scaler's 0x00RRGGBB words, converted where the window takes another
  // format.
  SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGB888, src, src_pitch, surface->format->format,
                    dst, surface->pitch);
  // In surface coordinates, as SDL_UpdateWindowSurfaceRects wants them. The ninth rectangle folds
  // all of them into one, which may take in unchanged pixels, but the surface holds those too.
  pending_.push_back({box_.x + part.x, box_.y + part.y, part.w, part.h});
  if (pending_.size() > kMostPending) {
    SDL_Rect all = pending_.front();
    for (const SDL_Rect& r : pending_) SDL_UnionRect(&all, &r, &all);
    pending_.assign(1, all);
  }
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

bool PictureView::SetOverlay(std::size_t layer, Overlay overlay) {
  // Throws std::out_of_range for a layer of kLayers or more.
  Overlay& shown = overlays_.at(layer);
  if (shown == overlay) return false;
  const PixelRect before = shown.rect();
  // Stored before Fit, so that a surface renewed there, or later if there is none now, is already
  // drawn with the new overlay.
  shown = std::move(overlay);
  SDL_Surface* surface = Fit();
  if (surface == nullptr) return true;
  // The old place first, to bring back the picture and other layers where the new overlay does not
  // reach. An empty rectangle makes Copy return at once.
  Copy(surface, RegionOf(before));
  Copy(surface, RegionOf(shown.rect()));
  return true;
}

void PictureView::Present() {
  // With no surface, whole_ and pending_ are kept for the next call.
  if (Fit() == nullptr) return;
  if (whole_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!pending_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, pending_.data(), static_cast<int>(pending_.size()));
  }
  whole_ = false;
  pending_.clear();
}

void PictureView::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool PictureView::fullscreen() const {
  // The desktop flag includes the SDL_WINDOW_FULLSCREEN bit, so either kind of full screen counts.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void PictureView::SetTitle(const std::string& title) {
  SetWindowTitle(window_, title);
}

// Fits first, so a resize not yet drawn is already counted; 0 x 0 without a surface.
PixelSize PictureView::picture_size() {
  if (Fit() == nullptr) return {};
  return {box_.w, box_.h};
}

std::optional<PixelPoint> PictureView::PictureAt(int window_x, int window_y) {
  SDL_Surface* surface = Fit();
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (surface == nullptr || w <= 0 || h <= 0) return std::nullopt;
  // Scales to surface pixels, then subtracts the letterbox's corner: in a window 960 wide with a
  // surface of 1920 and the box at 240, x 500 becomes 1000 - 240 = 760. A point on the black bars
  // is not clamped: it comes out negative or past the picture's size.
  return PixelPoint{static_cast<int>(static_cast<long long>(window_x) * surface->w / w) - box_.x,
                    static_cast<int>(static_cast<long long>(window_y) * surface->h / h) - box_.y};
}

}  // namespace pc
