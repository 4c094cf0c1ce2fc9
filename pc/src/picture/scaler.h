// Scaler: the one scaler of every output (the window, the video, and what
// comes). It shows a picture of the screen at its native size (640 x 350,
// 640 x 200, 640 x 480, or 720 x 400 for text) at an output size, each axis
// scaled by its AxisMap (even or nearest, see axis_map.h), under the period
// monitor's look when asked (glow.h, scan_lines.h), into pixels laid out as
// the output takes them.
//
//   Scaler scaler(look, PixelLayout::kRgb24);
//   scaler.SetOutputSize(960, 720);
//   const Region changed = scaler.Update(picture);  // for every new picture
//   // the pixels of `changed` in pixels() are new; the rest are as they were
//
// It keeps the last picture and redoes only the part of the output that
// shows what changed in it, row by row: Update returns the rectangle around
// that part (the whole output for a picture of a new size, nothing for the
// same picture again), and redone(y) the columns of output row y within it
// that are new. A new output size scales the last picture to it at once;
// without one, nothing is output and Update returns nothing. A new look
// (SetLook) likewise shows the last picture in it at once.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/axis_map.h"
#include "picture/picture_look.h"
#include "picture/span.h"
#include "video/rgb_image.h"

namespace pc {

enum class PixelLayout {
  kRgb24,   // bytes red, green, blue (PNG, the video encoder's input)
  kXrgb32,  // 32-bit words 0x00RRGGBB in the host's byte order (SDL, X11)
  kRgba32,  // bytes red, green, blue, 255 (a web canvas)
};

// A rectangle of output pixels; empty when w or h is 0.
struct Region {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const Region&, const Region&) = default;
};

// The smallest region holding both.
Region Union(Region a, Region b);

class Scaler {
 public:
  Scaler(PictureLook look, PixelLayout layout);

  // Sizes below 1 x 1 show nothing.
  void SetOutputSize(int width, int height);
  void SetLook(PictureLook look);
  Region Update(const RgbImage& picture);

  const PictureLook& look() const { return look_; }

  int width() const { return out_w_; }
  int height() const { return out_h_; }
  int bytes_per_pixel() const { return layout_ == PixelLayout::kRgb24 ? 3 : 4; }
  std::size_t stride() const { return static_cast<std::size_t>(out_w_) * bytes_per_pixel(); }
  const std::uint8_t* pixels() const { return out_.data(); }
  const std::uint8_t* row(int y) const { return out_.data() + y * stride(); }
  // The columns of output row y redone by the latest Update, new size or
  // new look.
  Span redone(int y) const { return redone_[static_cast<std::size_t>(y)]; }

 private:
  void Prepare();
  // Scales the last picture afresh, when there is one and an output size.
  void RescaleAll();
  // Redoes the output that shows the picture's columns in changed_, row by
  // row.
  Region Rescale();
  void ScaleAcross(int y, int first, int last);
  void ScaleRunsAcross(const std::uint32_t* src, int source_first, int source_last, int first,
                       int last, std::uint32_t* dst) const;
  void ScaleDown(int y, int first, int last);

  PictureLook look_;
  PixelLayout layout_;
  int out_w_ = 0;
  int out_h_ = 0;
  bool prepared_ = false;  // the maps below fit the sizes
  RgbImage shown_;         // the last picture
  RgbImage glowing_;       // it with its glow, under the monitor's look
  AxisMap columns_;
  AxisMap rows_;
  // Scaling up across, by source pixel: where its output pixels start (one
  // more entry for the end), and the weight of its right neighbour in its
  // last output pixel (0 where that pixel is wholly its own). Empty when
  // scaling down.
  std::vector<int> starts_;
  std::vector<std::uint32_t> edges_;
  std::vector<std::uint16_t> gains_;  // the scan lines': one per output row, or none
  // Pixels as 32-bit 0x00RRGGBB words: one picture row, each picture row
  // scaled across, and an output row being made.
  std::vector<std::uint32_t> source_;
  std::vector<std::uint32_t> wide_;
  std::vector<std::uint32_t> line_;
  std::vector<Span> changed_;  // by picture row: its columns that changed
  std::vector<Span> across_;   // by picture row: the output columns it scaled
  std::vector<Span> redone_;   // by output row
  std::vector<std::uint8_t> out_;
};

// `picture` shown once at width x height with `look`: the pixels a kRgb24
// Scaler outputs for it, as a picture (a poster, a test's expectation).
RgbImage ScaledPicture(const RgbImage& picture, const PictureLook& look, int width, int height);

}  // namespace pc
