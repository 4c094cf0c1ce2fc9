// The stroked font decoder on any bytes, and every character of a font it
// accepts drawn at the smallest and largest size, both directions, on a page
// of 640 x 480: no crash, no sanitizer report, and the pixels drawn per
// character bounded as the font's limits promise (64 cap heights of line
// and 1024 points a glyph).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fonts/stroke_font.h"
#include "fonts/text_draw.h"

namespace {

constexpr int kCapPixelsPerSize = 6;
constexpr std::uint64_t kMaxInkPerCap = 64;
constexpr std::uint64_t kMaxPoints = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const pc::Expected<pc::StrokeFont> font = pc::DecodeStrokeFont(bytes);
  if (!font) return 0;
  static std::vector<std::uint8_t> pixels(640 * 480);
  pc::raster::Surface surface{pixels.data(), 640, 480};
  const pc::TextFonts fonts{nullptr, &*font};
  std::string all(256, '\0');
  for (int c = 0; c < 256; ++c) all[c] = static_cast<char>(c);
  for (const int text_size : {1, 10}) {
    for (const int direction : {0, 1}) {
      const pc::TextStyle style{1, direction, text_size, 1, 1};
      const pc::TextDrawn drawn = pc::DrawText(surface, {320, 240}, all, style, 15, fonts);
      const std::uint64_t per_char =
          kMaxInkPerCap * kCapPixelsPerSize * static_cast<std::uint64_t>(text_size) +
          2 * kMaxPoints;
      if (drawn.touch.written > all.size() * per_char) std::abort();
      (void)pc::TextWidth(all, style, fonts);
    }
  }
  return 0;
}
