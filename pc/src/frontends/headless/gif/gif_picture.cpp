/*
 * Brings a native picture to the 640 x 480 canvas in two steps, narrowing text cells where needed
 * and then scaling. The canvas persists between calls, and only the rows the scaler reports as
 * changed are copied into it.
 */
#include "frontends/headless/gif/gif_picture.h"

#include <cstring>

namespace pc {
namespace {

constexpr int kTextWidth = 720;  // 80 cells of 9 dots

// The text screen with each cell's ninth column left out.
void EightDotCells(const RgbImage& text, RgbImage& out) {
  if (out.width != GifPicture::kWidth || out.height != text.height) {
    out.Resize(GifPicture::kWidth, text.height);
  }
  for (int y = 0; y < text.height; ++y) {
    const std::uint8_t* in = text.rgb.data() + static_cast<std::size_t>(y) * text.width * 3;
    std::uint8_t* row = out.rgb.data() + static_cast<std::size_t>(y) * out.width * 3;
    for (int cell = 0; cell < text.width / 9; ++cell) {
      // Cell 1, for example, moves from byte 27 to byte 24, and the 24 bytes copied are its first
      // eight pixels.
      std::memcpy(row + cell * 8 * 3, in + cell * 9 * 3, 8 * 3);
    }
  }
}

}  // namespace

GifPicture::GifPicture() : scaler_(PictureLook{ScaleFilter::kNearest, false}, PixelLayout::kRgb24) {
  scaler_.SetOutputSize(kWidth, kHeight);
  canvas_.Resize(kWidth, kHeight);
}

const RgbImage& GifPicture::Update(const RgbImage& native) {
  const bool text = native.width == kTextWidth;
  if (text) EightDotCells(native, cells_);
  const Region changed = scaler_.Update(text ? cells_ : native);
  if (changed.empty()) return canvas_;
  const std::size_t stride = scaler_.stride();
  // One stride serves both sides, so the scaler's rows must be 640 * 3 = 1920 bytes apart, like
  // the canvas's.
  std::memcpy(canvas_.rgb.data() + changed.y * stride, scaler_.row(changed.y), changed.h * stride);
  return canvas_;
}

}  // namespace pc
