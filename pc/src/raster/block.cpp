// Saved pixel blocks: read back from the page and drawn again with a
// combining operation. Bytes are counted as the planar card moves them: each
// row of a block takes 4 planes of ceil(width / 8) bytes.
#include <algorithm>
#include <cstring>

#include "raster/raster.h"

namespace pc::raster {

namespace {

std::uint64_t PlanarBytes(int w, int rows) {
  return static_cast<std::uint64_t>((w + 7) / 8) * 4 * static_cast<std::uint64_t>(rows);
}

// Combines a row of block pixels into the page. Any op other than 1..4
// copies.
void CombineRow(std::uint8_t* out, const std::uint8_t* in, int n, int op) {
  switch (op) {
    case 1:
      for (int i = 0; i < n; ++i) out[i] ^= in[i];
      break;
    case 2:
      for (int i = 0; i < n; ++i) out[i] |= in[i];
      break;
    case 3:
      for (int i = 0; i < n; ++i) out[i] &= in[i];
      break;
    case 4:
      for (int i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(~in[i] & 15);
      break;
    default:
      std::memcpy(out, in, static_cast<std::size_t>(n));
      break;
  }
}

// Whether an op combines with what is on the page, which the card must read.
bool ReadsPage(int op) {
  return op >= 1 && op <= 3;
}

}  // namespace

Touch ReadBlock(const Surface& s, Point a, Point b, std::uint8_t* out) {
  Touch touch;
  const int w = b.x - a.x + 1;
  const int h = b.y - a.y + 1;
  if (w <= 0 || h <= 0) return touch;
  const int x0 = std::max(a.x, 0);
  const int x1 = std::min(b.x, s.width - 1);
  for (int r = 0; r < h; ++r) {
    std::uint8_t* row_out = out + static_cast<std::size_t>(r) * static_cast<std::size_t>(w);
    std::memset(row_out, 0, static_cast<std::size_t>(w));
    const int y = a.y + r;
    if (y < 0 || y >= s.height || x0 > x1) continue;
    std::memcpy(row_out + (x0 - a.x), s.row(y) + x0, static_cast<std::size_t>(x1 - x0 + 1));
    touch.read += static_cast<std::uint64_t>(x1 - x0 + 1);
  }
  touch.bytes = PlanarBytes(w, h);
  return touch;
}

Touch WriteBlock(Surface& s, Point at, int w, int h, const std::uint8_t* pixels, int op) {
  Touch touch;
  if (w <= 0 || h <= 0) return touch;
  const int x0 = std::max(at.x, 0);
  const int x1 = std::min(at.x + w - 1, s.width - 1);
  const int r0 = std::max(0, -at.y);
  const int r1 = std::min(h - 1, s.height - 1 - at.y);
  if (x0 > x1 || r0 > r1) return touch;
  const int n = x1 - x0 + 1;
  for (int r = r0; r <= r1; ++r) {
    const std::uint8_t* in =
        pixels + static_cast<std::size_t>(r) * static_cast<std::size_t>(w) + (x0 - at.x);
    CombineRow(s.row(at.y + r) + x0, in, n, op);
  }
  const auto rows = static_cast<std::uint64_t>(r1 - r0 + 1);
  touch.written = rows * static_cast<std::uint64_t>(n);
  touch.runs = rows;
  if (ReadsPage(op)) touch.read = touch.written;
  touch.bytes = PlanarBytes(w, r1 - r0 + 1);
  return touch;
}

}  // namespace pc::raster
