// BrowserPage: what the browser frontend needs of the page it plays in. The
// page owns the canvas, the sound output, the clock and the controls (start,
// pause, the scrubber, the speed, the picture's look); the page's host
// (page_host.h) only calls these, so it runs the same against the real page
// (web_frontend.cpp) and against a test's fake.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "clock/micros.h"
#include "picture/picture_look.h"
#include "picture/scaler.h"
#include "timeline/player_host.h"
#include "timeline/run_map.h"
#include "timeline/time_keys.h"
#include "video/rgb_image.h"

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
  // controls are handled meanwhile. The page's controls, a new canvas size
  // or look and Wake end it early.
  virtual void Yield(Micros us) = 0;
  // Ends the Yield under way early (a key was pressed).
  virtual void Wake() = 0;
  // What the viewer did with the page's controls since it was asked last
  // (the scrubber's seeks, the speed list, the play button), in order.
  virtual void TakeControls(std::vector<ViewerInput>& input) = 0;

  virtual CanvasView View() = 0;
  // Draws the changed part of `picture` on the canvas.
  virtual void Show(const CanvasPicture& picture) = 0;
  // Queues 16-bit mono samples at kSoundRate right after those queued
  // before, or drops all that is queued and not yet heard.
  virtual void Play(std::span<const std::int16_t> samples) = 0;
  virtual void ClearSound() = 0;

  // Where the run is and how it plays, for the scrubber and the status line
  // (state.map is the run's course; its marks come by ShowMarks).
  virtual void ShowState(const PlayerState& state) = 0;
  // The marks on the run's course, whenever they change.
  virtual void ShowMarks(std::span<const RunMark> marks) = 0;
  // The subtitles and captions on view, in English and in Russian, in the
  // order they came, whenever they change: the page shows the language its
  // viewer chose and announces each new line to a screen reader.
  virtual void ShowSubtitles(std::span<const SubtitleText> lines) = 0;
  // The time keys, for the page's help.
  virtual void ShowTimeKeys(std::span<const TimeKey> keys) = 0;
  // The picture on view at moment t, as the screen shows it (640 x 480,
  // 720 x 400 ...), for the viewer to save, as the recorder's shot.
  virtual void SavePicture(const RgbImage& picture, Micros t) = 0;
  // The program has ended for good with `exit_code` (the viewer closed it
  // at its end), its last picture on view.
  virtual void Ended(int exit_code) = 0;
};

}  // namespace pc
