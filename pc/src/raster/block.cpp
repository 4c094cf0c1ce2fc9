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

// Combines the rows of a block into the page, `rows` rows of n pixels,
// `in_stride` and `out_stride` apart. Any op other than 1..4 copies.
void CombineRows(std::uint8_t* out, std::size_t out_stride, const std::uint8_t* in,
                 std::size_t in_stride, std::size_t n, int rows, int op) {
  const auto each_row = [&](auto combine) {
    for (int r = 0; r < rows; ++r, out += out_stride, in += in_stride) {
      for (std::size_t i = 0; i < n; ++i) out[i] = combine(out[i], in[i]);
    }
  };
  switch (op) {
    case 1:
      each_row([](std::uint8_t page, std::uint8_t block) { return page ^ block; });
      break;
    case 2:
      each_row([](std::uint8_t page, std::uint8_t block) { return page | block; });
      break;
    case 3:
      each_row([](std::uint8_t page, std::uint8_t block) { return page & block; });
      break;
    case 4:
      each_row([](std::uint8_t, std::uint8_t block) { return ~block & 15; });
      break;
    default:
      for (int r = 0; r < rows; ++r, out += out_stride, in += in_stride) std::memcpy(out, in, n);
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
  const auto width = static_cast<std::size_t>(w);
  // Rows off the surface, and the parts of rows beside it, come out as 0.
  const int r0 = std::clamp(-a.y, 0, h);
  const int r1 = std::clamp(s.height - a.y, r0, h);
  if (r0 > 0) std::memset(out, 0, static_cast<std::size_t>(r0) * width);
  if (r1 < h) {
    std::memset(out + static_cast<std::size_t>(r1) * width, 0,
                static_cast<std::size_t>(h - r1) * width);
  }
  if (x0 > x1) {
    std::memset(out + static_cast<std::size_t>(r0) * width, 0,
                static_cast<std::size_t>(r1 - r0) * width);
  } else if (r0 < r1) {
    const auto before = static_cast<std::size_t>(x0 - a.x);
    const auto n = static_cast<std::size_t>(x1 - x0 + 1);
    const std::size_t after = width - before - n;
    std::uint8_t* row_out = out + static_cast<std::size_t>(r0) * width;
    const std::uint8_t* row_in = s.row(a.y + r0) + x0;
    const auto stride = static_cast<std::size_t>(s.width);
    if (before == 0 && after == 0) {
      for (int r = r0; r < r1; ++r, row_out += width, row_in += stride) {
        std::memcpy(row_out, row_in, n);
      }
    } else {
      for (int r = r0; r < r1; ++r, row_out += width, row_in += stride) {
        std::memset(row_out, 0, before);
        std::memcpy(row_out + before, row_in, n);
        std::memset(row_out + before + n, 0, after);
      }
    }
    touch.read = static_cast<std::uint64_t>(r1 - r0) * n;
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
  CombineRows(s.row(at.y + r0) + x0, static_cast<std::size_t>(s.width),
              pixels + static_cast<std::size_t>(r0) * static_cast<std::size_t>(w) + (x0 - at.x),
              static_cast<std::size_t>(w), static_cast<std::size_t>(n), r1 - r0 + 1, op);
  const auto rows = static_cast<std::uint64_t>(r1 - r0 + 1);
  touch.written = rows * static_cast<std::uint64_t>(n);
  touch.runs = rows;
  if (ReadsPage(op)) touch.read = touch.written;
  touch.bytes = PlanarBytes(w, r1 - r0 + 1);
  return touch;
}

}  // namespace pc::raster
