/*
 * Fits a centred 4:3 rectangle into an output size, in integers widened to long long so the
 * products cannot overflow.
 */
#include "frontends/window/letterbox.h"

#include <algorithm>

namespace pc {

PixelRect FitFourThree(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return {};
  PixelRect r;
  // Compare 4:3 against the output's shape in integers: out_w / out_h >= 4 / 3.
  if (static_cast<long long>(out_w) * 3 >= static_cast<long long>(out_h) * 4) {
    r.h = out_h;
    // Rounded to the nearest pixel: 1000 x 600 gives h = 600, w = 2401 / 3 = 800 and x = 100.
    r.w = std::max(1, static_cast<int>((static_cast<long long>(out_h) * 4 + 1) / 3));
  } else {
    r.w = out_w;
    r.h = std::max(1, static_cast<int>((static_cast<long long>(out_w) * 3 + 2) / 4));
  }
  r.w = std::min(r.w, out_w);
  r.h = std::min(r.h, out_h);
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

}  // namespace pc
