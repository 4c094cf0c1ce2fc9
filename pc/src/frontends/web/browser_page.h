// BrowserPage: what the browser frontend needs of the page it plays in. The
// page owns the canvas, the sound output, the clock and the controls (start,
// pause, restart); the player (web_player.h) only calls these, so it runs the
// same against the real page (web_frontend.cpp) and against a test's fake.
#pragma once

#include <cstdint>
#include <span>

#include "clock/micros.h"

namespace pc {

// A picture for the canvas: width x height pixels of red, green, blue and
// alpha bytes, row after row.
struct CanvasPicture {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> rgba;
};

class BrowserPage {
 public:
  static constexpr int kSoundRate = 44100;

  virtual ~BrowserPage() = default;

  // The page's monotonic clock, in microseconds.
  virtual Micros Now() = 0;
  // Gives control back to the browser for about `us` microseconds, and at
  // least once round its event loop even for 0; the page's key presses and
  // controls are handled meanwhile.
  virtual void Yield(Micros us) = 0;
  // The retrace at virtual time t is on view from now: `picture` is the new
  // picture for the canvas, or null when the one there stays.
  virtual void Retrace(Micros t, const CanvasPicture* picture) = 0;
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
