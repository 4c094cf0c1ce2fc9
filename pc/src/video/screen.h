// Screen: the picture the card shows, as a frontend sees it. Rendering is on
// demand, so a frontend that does not need a frame pays nothing for it.
#pragma once

#include "clock/micros.h"
#include "video/rgb_image.h"

namespace pc {

class Screen {
 public:
  virtual ~Screen() = default;
  // Native size: 640 x 350, 640 x 200, 640 x 480, or 720 x 400 for text.
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Vertical retraces per second: 70, or 60 for the 480-line mode.
  virtual int refresh_hz() const = 0;
  // The picture on view now, through the palette in force, with blinking
  // text and the cursor in the phase of the latest retrace; t is the current
  // virtual time, the moment the frontend shows or saves the picture for.
  virtual void Render(Micros t, RgbImage& out) const = 0;
};

// Whether the picture of a retrace at `retrace`, `hz` retraces a second, is
// the one on view at the moment `at`: from the retrace until the next (and
// for a moment before it, since the mode's first retrace). The recorder's
// shots and a player's seeks both land by this rule.
inline bool OnViewAt(Micros retrace, int hz, Micros at) {
  // The first test keeps the product in range.
  return at - retrace <= kMicrosPerSecond / hz && (at - retrace) * hz < kMicrosPerSecond;
}

}  // namespace pc
