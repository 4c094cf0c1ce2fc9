// Where the picture goes in the window: the period monitor showed every mode
// on the same 4:3 tube, so the picture is the largest 4:3 rectangle that fits
// the window's drawable area, centred, with black bars on the other sides.
#pragma once

namespace pc {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelPoint {
  int x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSize {
  int w = 0, h = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The 4:3 picture rectangle inside an output of `out_w` x `out_h` pixels.
PixelRect FitFourThree(int out_w, int out_h);

}  // namespace pc
