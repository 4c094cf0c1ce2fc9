// GifImageEncoder: one image of an animated GIF, encoded on its own: the
// graphic control extension that gives its delay, then the image block
// (descriptor, a colour table of its own where needed, the LZW-compressed
// pixels, all through giflib), as the bytes that go into the file between
// the images before and after it. An image's bytes depend only on the image
// and the file's screen and global colour table, so images can be encoded
// apart, each by an encoder of its own, and their bytes joined in order.
//
//   auto encoder = GifImageEncoder::Open(640, 480, global_colors);
//   Expected<std::vector<std::uint8_t>> bytes = (*encoder)->Encode(image);
//
// The pixels are taken in their exact colours: the global table's indices
// where the image has only its colours, otherwise a table of the image's own
// colours. Pixels the image marks as kept (unchanged since the image before)
// may be written in a transparent colour, so that the picture underneath
// shows through: a global index no other pixel of the image uses, or an
// entry of its own table. That is done where it changes the index less often
// along the rows (a detailed background turns into one run), which the LZW
// coder codes smaller. More than 256 colours is an error (kept pixels count
// only where no table has room for the transparent colour).
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/expected.h"
#include "video/color_list.h"

namespace pc {

using GifColor = PackedColor;  // 0xRRGGBB

// A rectangle of the canvas in RGB, shown for `delay` hundredths of a second.
struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  int delay = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
  // Empty, or width * height flags: nonzero where the pixel is the same as
  // on the canvas before the image, and may be left transparent.
  std::vector<std::uint8_t> kept;
};

struct GifColorMapCloser {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using GifColorMap = std::unique_ptr<ColorMapObject, GifColorMapCloser>;

// The entries of a GIF colour table for `count` colours: a power of two, at
// least 2.
int GifTableSize(std::size_t count);

// A GIF colour table of `colors`, GifTableSize entries (black past the
// colours); null when out of memory.
GifColorMap MakeGifColorMap(const std::vector<GifColor>& colors);

// What went wrong, from giflib's error code.
std::string GifError(int code);

class GifImageEncoder {
 public:
  // For images of a file of width x height pixels with the global colour
  // table `global`.
  static Expected<std::unique_ptr<GifImageEncoder>> Open(int width, int height,
                                                         const std::vector<GifColor>& global);
  ~GifImageEncoder();
  GifImageEncoder(const GifImageEncoder&) = delete;
  GifImageEncoder& operator=(const GifImageEncoder&) = delete;

  Expected<std::vector<std::uint8_t>> Encode(const GifImage& image);

  struct State;

 private:
  explicit GifImageEncoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace pc
