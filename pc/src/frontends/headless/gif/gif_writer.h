// GifWriter: streams a recording's pictures into an animated GIF (giflib),
// looping for ever, on any stream (a file, or memory in tests).
//
//   auto gif = GifWriter::Open(out, 640, 480);
//   (*gif)->AddPicture(t, picture);   // at every retrace where it may have changed
//   (*gif)->Finish(end);
//
// Pictures all have the size given to Open (the caller scales them). Each
// frame holds only the rectangle that changed since the frame before, where
// that codes smaller its pixels that did not change left transparent over
// the frame before (which stays: no disposal), the others in the exact
// colours of the picture: a global colour table of the
// 16 colours a mode set shows, or a frame's own table where other colours appear (a changed palette
// shows as a new frame in the new colours). The frames' images are encoded on a few threads at once
// (gif_image.h, ordered_worker.h); the file is the same byte for byte however many there are.
//
// Times: GIF delays are whole hundredths of a second. A picture on view from
// virtual time t starts at t rounded to the nearest hundredth, and each delay
// is the difference of two such starts, so the rounding never adds up and the
// whole lasts from the first picture to the end time, to the hundredth.
// Decoders play delays under 2 hundredths as 10, so every frame lasts at
// least kMinDelay: a picture replaced sooner gives way to the one replacing
// it, which then starts up to a hundredth early. A picture equal to the one
// on view is no new frame.
//
// Errors: Open returns an error with the reason; after a failed write
// AddPicture returns false, error() says why, and later calls do nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "base/expected.h"
#include "clock/micros.h"
#include "video/rgb_image.h"

namespace pc {

class GifWriter {
 public:
  static constexpr int kMinDelay = 2;  // hundredths of a second

  // Writes the header, the screen and the loop setting. The images are
  // encoded on `threads` threads, or on a few by the machine's cores.
  static Expected<std::unique_ptr<GifWriter>> Open(std::ostream& out, int width, int height,
                                                   int threads = 0);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // The picture on view from time t on; times never decrease. A picture of
  // another size is an error.
  bool AddPicture(Micros t, const RgbImage& picture);
  // Ends the animation at time t, writes what is held back and the trailer.
  // An error with the reason when anything failed or no picture came.
  Expected<Done> Finish(Micros t);

  const std::string& error() const;

  struct State;

 private:
  explicit GifWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Virtual time to the GIF's clock: the nearest hundredth of a second.
inline std::int64_t Hundredths(Micros t) {
  constexpr Micros kMicrosPerHundredth = kMicrosPerSecond / 100;
  return (t + kMicrosPerHundredth / 2) / kMicrosPerHundredth;
}

}  // namespace pc
