#include "video/card.h"

#include <array>
#include <cstring>

namespace pc {

VideoCard::VideoCard() {
  SetTextMode();
}

void VideoCard::SetTextMode() {
  text_mode_ = true;
  pages_.clear();
  page_generation_.assign(1, 0);
  active_ = visual_ = 0;
  palette_.Reset(kDefaultAttributes);
  text_.Clear();
  frame_ = 0;
  ++mode_changes_;
}

void VideoCard::SetGraphicsMode(const GraphicsMode& mode,
                                const std::array<std::uint8_t, 16>& attributes) {
  text_mode_ = false;
  mode_ = mode;
  pages_.assign(mode.pages,
                std::vector<std::uint8_t>(static_cast<std::size_t>(mode.width) * mode.height, 0));
  page_generation_.assign(mode.pages, 0);
  active_ = visual_ = 0;
  palette_.Reset(attributes);
  text_.Clear();
  frame_ = 0;
  ++mode_changes_;
}

void VideoCard::SetVisualPage(int page) {
  visual_ = page % mode_.pages;
  ++visual_changes_;
}

raster::Surface VideoCard::ActiveSurface() {
  return {pages_[active_].data(), mode_.width, mode_.height};
}

VideoCard::PictureState VideoCard::CurrentPicture() const {
  PictureState p;
  p.mode_changes = mode_changes_;
  p.palette = palette_.generation();
  if (text_mode_) {
    p.text = text_.generation();
    if (TextScreenBlinks(text_, text_.cursor())) p.blink_phase = frame_ / 8;
  } else {
    p.visual_changes = visual_changes_;
    p.page = page_generation_[visual_];
  }
  return p;
}

bool VideoCard::TakePictureChanged() {
  const PictureState now = CurrentPicture();
  const bool changed = now != shown_;
  shown_ = now;
  return changed;
}

void VideoCard::Render(Micros, RgbImage& out) const {
  const std::array<Rgb, 16> colors = palette_.Shown();
  if (text_mode_) {
    RenderTextScreen(text_, text_.cursor(), colors, frame_, out);
    return;
  }
  // Every pixel is written: a picture of the right size is not cleared first.
  if (out.width != mode_.width || out.height != mode_.height) out.Resize(mode_.width, mode_.height);
  // Two pixels at a time: the six bytes of each pair of colours, stored as
  // eight (the two past them are the next pair's, written over next), but
  // for the last pixels, which must not write past the end.
  std::array<std::array<std::uint8_t, 8>, 256> pairs;
  for (int first = 0; first < 16; ++first) {
    for (int second = 0; second < 16; ++second) {
      const Rgb& a = colors[static_cast<std::size_t>(first)];
      const Rgb& b = colors[static_cast<std::size_t>(second)];
      pairs[static_cast<std::size_t>(first | second << 4)] = {a.r, a.g, a.b, b.r, b.g, b.b, 0, 0};
    }
  }
  const std::vector<std::uint8_t>& page = pages_[visual_];
  const std::size_t n = page.size();
  std::uint8_t* dst = out.rgb.data();
  std::size_t i = 0;
  for (; i + 2 < n; i += 2, dst += 6) {
    std::memcpy(dst, pairs[(page[i] & 15) | (page[i + 1] & 15) << 4].data(), 8);
  }
  for (; i < n; ++i) {
    const Rgb& c = colors[page[i] & 15];
    *dst++ = c.r;
    *dst++ = c.g;
    *dst++ = c.b;
  }
}

}  // namespace pc
