// BrowserPage: what the browser frontend needs of the page it plays in. The
// page owns the canvas, the sound output, the clock and the controls (start,
// pause, restart, the picture's look); the player (web_player.h) only calls
// these, so it runs the same against the real page (web_frontend.cpp) and
// against a test's fake.
#pragma once

#include <cstdint>
#include <span>

#include "clock/micros.h"
#include "picture/picture_look.h"
#include "picture/scaler.h"
#include "speaker/synth.h"

namespace pc {

// How the canvas shows the picture: its size in device pixels (0 x 0 while
// it has none), so that each canvas pixel is one pixel of the display, and
// the look the viewer chose.
struct CanvasView {
  int width = 0;
  int height = 0;
  PictureLook look;
  friend bool operator==(const CanvasView&, const CanvasView&) = default;
};

// A picture for the canvas, at the canvas's size: width x height pixels of
// red, green, blue and alpha bytes, row after row, of which `changed` is new
// since the picture shown before (all of it at a new size or look).
struct CanvasPicture {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
  Region changed;
};

class BrowserPage {
 public:
  virtual ~BrowserPage() = default;

  // The page's monotonic clock, in microseconds.
  virtual Micros Now() = 0;
  // Gives control back to the browser for about `us` microseconds, and at
  // least once round its event loop even for 0; the page's key presses and
  // controls are handled meanwhile. A new canvas size or look may end it
  // early.
  virtual void Yield(Micros us) = 0;
  virtual CanvasView View() = 0;
  // Draws the changed part of `picture` on the canvas.
  virtual void Show(const CanvasPicture& picture) = 0;
  // The retrace at virtual time t is on view from now.
  virtual void Retrace(Micros t) = 0;
  // Queues 16-bit mono samples at kSoundRate right after those queued before.
  virtual void Play(std::span<const std::int16_t> samples) = 0;
  // True while the viewer holds the picture that is on view before virtual
  // time t: the run is paused, or t is past the moment the page asked to
  // pause at.
  virtual bool Holds(Micros t) = 0;
  // True once the viewer asked to end the run (restart, leaving the page).
  virtual bool StopRequested() = 0;
  // The program ended with `exit_code`, its last picture on view.
  virtual void Ended(int exit_code) = 0;
};

}  // namespace pc
