// Saved pixel blocks: ImageSize, GetImage, PutImage.
#include <algorithm>

#include "machine/graph_state.h"
#include "pc/graph.h"

namespace pc {

// The one place that fills a block.
class BlockAccess {
 public:
  static void Store(ImageBlock& block, int w, int h, std::vector<std::uint8_t> pixels) {
    block.width_ = w;
    block.height_ = h;
    block.pixels_ = std::move(pixels);
  }
  static ImageBlock Make(std::size_t capacity) {
    ImageBlock block;
    block.capacity_ = capacity;
    return block;
  }
};

namespace {

// Bytes of a w x h block as the planar card stores it: four planes of
// ceil(w / 8) bytes per row, and a 6-byte header with the size.
std::uint32_t BlockBytes(int w, int h) {
  return 6 + static_cast<std::uint32_t>((w + 7) / 8) * 4 * static_cast<std::uint32_t>(h);
}

}  // namespace

ImageBlock GetMem(std::uint32_t bytes) {
  return BlockAccess::Make(bytes);
}

std::uint16_t ImageSize(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  const int w = std::abs(x2 - x1) + 1;
  const int h = std::abs(y2 - y1) + 1;
  const std::uint32_t bytes = BlockBytes(w, h);
  if (bytes > 0xFFFF) {
    Graph().result = grError;
    return 0;
  }
  return static_cast<std::uint16_t>(bytes);
}

void GetImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              ImageBlock& block) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  const raster::Point a{std::min(x1, x2), std::min(y1, y2)};
  const raster::Point b{std::max(x1, x2), std::max(y1, y2)};
  const int w = b.x - a.x + 1;
  const int h = b.y - a.y + 1;
  // A block holds what ImageSize can size, 64 KB at most: a larger rectangle
  // (65536 x 65536 pixels would take 4 GB) is refused like a short block.
  if (const std::uint32_t bytes = BlockBytes(w, h); bytes > 0xFFFF || bytes > block.capacity()) {
    g.result = grError;
    return;
  }
  Machine& m = Machine::Get();
  RunMemory* memory = m.memory();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h);
  if (memory != nullptr && memory->ghost()) {
    // A ghost run takes the pixels the call read when it was drawn.
    const RunMemory::Kept kept = memory->Replay();
    m.Spend(kept.cost);
    const std::span<const std::uint8_t> read = memory->ReplayBytes(kept);
    std::copy_n(read.begin(), std::min(read.size(), pixels.size()), pixels.begin());
  } else {
    const double cost = m.CostOf(raster::ReadBlock(g.surface(), a, b, pixels.data()));
    if (memory != nullptr) memory->RecordBytes(cost, pixels);
    m.Spend(cost);
  }
  BlockAccess::Store(block, w, h, std::move(pixels));
}

void PutImage(std::int16_t x, std::int16_t y, const ImageBlock& block, std::uint16_t op) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  if (block.width() == 0 || op > NotPut) return;
  // Rows below the screen are cut off; a block that would pass the right
  // edge, or starts left of or above the screen, is not drawn at all.
  if (x < 0 || y < 0 || x + block.width() - 1 > GetMaxX()) return;
  g.Paint([&](raster::Surface& s) {
    return raster::WriteBlock(s, {x, y}, block.width(), block.height(), block.pixels().data(), op);
  });
}

}  // namespace pc
