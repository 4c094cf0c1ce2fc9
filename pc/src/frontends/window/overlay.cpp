/*
 * Keeps an overlay's pixels in its own coordinates and mixes them into picture rows on demand.
 * Fill replaces pixels, alpha included, while BlendRow shifts picture coordinates by the overlay's
 * corner and blends.
 */
#include "frontends/window/overlay.h"

#include <algorithm>

namespace pc {
namespace {

std::uint32_t Mix(std::uint32_t over, std::uint32_t under) {
  const std::uint32_t a = over >> 24;
  if (a == 0xFF) return over & 0xFFFFFF;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t o = (over >> shift) & 0xFF;
    const std::uint32_t u = (under >> shift) & 0xFF;
    // Adding 0x7F rounds to nearest: white at alpha 128 over black gives (32640 + 127) / 255 = 128
    // in each channel.
    out |= ((o * a + u * (0xFF - a) + 0x7F) / 0xFF) << shift;
  }
  return out;
}

}  // namespace

Overlay::Overlay(PixelRect rect)
    : rect_(rect),
      argb_(rect.w > 0 && rect.h > 0 ? static_cast<std::size_t>(rect.w) * rect.h : 0, 0) {}

void Overlay::Fill(PixelRect r, std::uint32_t argb) {
  const int left = std::max(r.x, 0);
  const int top = std::max(r.y, 0);
  const int right = std::min(r.x + r.w, rect_.w);
  const int bottom = std::min(r.y + r.h, rect_.h);
  for (int y = top; y < bottom; ++y) {
    std::uint32_t* row = argb_.data() + static_cast<std::size_t>(y) * rect_.w;
    // A rectangle wholly to one side has right below left; the max makes that an empty range
    // instead of a backward one.
    std::fill(row + left, row + std::max(left, right), argb);
  }
}

void BlendRow(const Overlay& overlay, int y, int x, int n, std::uint32_t* xrgb) {
  const PixelRect& r = overlay.rect();
  if (overlay.empty() || y < r.y || y >= r.y + r.h) return;
  const int first = std::max(x, r.x);
  const int last = std::min(x + n, r.x + r.w);
  for (int column = first; column < last; ++column) {
    const std::uint32_t over = overlay.at(column - r.x, y - r.y);
    // The buffer starts at picture column x, not at the overlay's edge, hence the index column -
    // x.
    if ((over >> 24) != 0) xrgb[column - x] = Mix(over, xrgb[column - x]);
  }
}

}  // namespace pc
