#include "frontends/window/letterbox.h"

#include <algorithm>

namespace pc {

PixelRect FitFourThree(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return {};
  PixelRect r;
  // Compare 4:3 against the output's shape in integers: out_w / out_h >= 4 / 3.
  if (static_cast<long long>(out_w) * 3 >= static_cast<long long>(out_h) * 4) {
    r.h = out_h;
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

PixelSize InitialWindowSize(int scale, int desktop_w, int desktop_h) {
  if (scale > 0) return {640 * scale, 480 * scale};
  constexpr PixelSize kDefault = {960, 720};
  if (desktop_w <= 0 || desktop_h <= 0) return kDefault;
  if (desktop_w >= kDefault.w && desktop_h >= kDefault.h) return kDefault;
  const PixelRect fit = FitFourThree(desktop_w, desktop_h);
  return {fit.w, fit.h};
}

}  // namespace pc
