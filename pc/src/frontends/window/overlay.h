// Overlay: a picture the window draws over the cartoon's, such as the
// timeline bar or the help: a rectangle of the letterbox and its pixels as
// 0xAARRGGBB words, alpha 255 covering the cartoon, 0 letting it through.
// Overlays go only into the window's surface, over the scaler's output,
// never into the picture the scaler is given.
//
//   Overlay bar({0, 690, 960, 30});
//   bar.Fill({0, 0, 960, 30}, 0xC0000000);  // a dark veil
//   BlendRow(bar, y, x, n, row);  // over n pixels of picture row y from x
#pragma once

#include <cstdint>
#include <vector>

#include "frontends/window/letterbox.h"

namespace pc {

class Overlay {
 public:
  // No overlay: it covers nothing.
  Overlay() = default;
  // A clear overlay over `rect` of the picture.
  explicit Overlay(PixelRect rect);

  const PixelRect& rect() const { return rect_; }
  bool empty() const { return rect_.w <= 0 || rect_.h <= 0; }
  // The pixel at x, y of the overlay (not of the picture).
  std::uint32_t at(int x, int y) const { return argb_[static_cast<std::size_t>(y) * rect_.w + x]; }

  // Fills a rectangle of the overlay's own coordinates, clipped to it.
  void Fill(PixelRect r, std::uint32_t argb);

  friend bool operator==(const Overlay&, const Overlay&) = default;

 private:
  PixelRect rect_;
  std::vector<std::uint32_t> argb_;
};

// Blends the overlay over `n` pixels of row y of the picture from column x,
// 0x00RRGGBB words; pixels outside the overlay are left alone.
void BlendRow(const Overlay& overlay, int y, int x, int n, std::uint32_t* xrgb);

}  // namespace pc
