// Test support: a 640 x 200 screen of one grey level, the level set by the
// test, for feeding a frontend's retraces without a machine.
//
//   FlatScreen screen;
//   screen.level = 7;
//   frontend->OnRetrace(t, screen, true);
#pragma once

#include <cstdint>
#include <cstring>

#include "video/screen.h"

namespace pc::test {

class FlatScreen : public Screen {
 public:
  int width() const override { return 640; }
  int height() const override { return 200; }
  int refresh_hz() const override { return 70; }
  void Render(Micros, RgbImage& out) const override {
    out.Resize(640, 200);
    std::memset(out.rgb.data(), level, out.rgb.size());
  }
  std::uint8_t level = 0;
};

}  // namespace pc::test
