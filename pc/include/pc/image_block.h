// ImageBlock: a rectangle of screen pixels saved by GetImage and drawn back by
// PutImage. A block is memory taken with GetMem: it knows its capacity in
// bytes and the size of the picture it holds, so no call can overrun it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class ImageBlock {
 public:
  ImageBlock() = default;

  // Bytes reserved by GetMem; GetImage needs ImageSize bytes of them.
  std::size_t capacity() const { return capacity_; }
  // Size of the saved picture; 0 x 0 until GetImage fills the block.
  int width() const { return width_; }
  int height() const { return height_; }
  // One colour index per pixel, row after row.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

 private:
  friend class BlockAccess;
  std::size_t capacity_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace pc
