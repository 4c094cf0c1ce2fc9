// GifPicture: a native picture of the screen as the GIF shows it, on one
// 640 x 480 canvas for every mode: the monitor's 4:3 shape with square,
// sharp pixels in exactly the colours shown. The shared scaler
// (picture/scaler.h) takes each canvas pixel from the screen pixel under its
// centre, so rows are repeated a whole number of times; a text screen's
// 9-dot cells are first shown as 8 dots, their ninth column (the gap between
// glyphs, or a copy of the eighth) left out, so that no glyph loses one of
// its own columns on the way from 720 to 640.
//
//   GifPicture shown;
//   const RgbImage& canvas = shown.Update(native);
#pragma once

#include "picture/scaler.h"
#include "video/rgb_image.h"

namespace pc {

class GifPicture {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  GifPicture();
  // The canvas for `native`; the same object every time, until the next call.
  const RgbImage& Update(const RgbImage& native);

 private:
  Scaler scaler_;
  RgbImage cells_;  // a text screen with 8-dot cells
  RgbImage canvas_;
};

}  // namespace pc
