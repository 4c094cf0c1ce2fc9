#include "video/card.h"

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

std::uint64_t VideoCard::PictureKey() const {
  // Mix the counters of everything the picture depends on.
  std::uint64_t key = mode_changes_ * 0x9E3779B97F4A7C15ULL;
  key ^= palette_.generation() * 0xC2B2AE3D27D4EB4FULL;
  if (text_mode_) {
    key ^= text_.generation() * 0x165667B19E3779F9ULL;
    key ^= static_cast<std::uint64_t>(cursor_.col * 100 + cursor_.row) * 0x27D4EB2F165667C5ULL;
    if (TextScreenBlinks(text_, cursor_)) key ^= static_cast<std::uint64_t>(frame_ / 8) << 1;
  } else {
    key ^= visual_changes_ * 0x85EBCA77C2B2AE63ULL;
    key ^= page_generation_[visual_] * 0xFF51AFD7ED558CCDULL;
  }
  return key;
}

void VideoCard::Render(Micros, RgbImage& out) const {
  const std::array<Rgb, 16> colors = palette_.Shown();
  if (text_mode_) {
    RenderTextScreen(text_, cursor_, colors, frame_, out);
    return;
  }
  out.Resize(mode_.width, mode_.height);
  const std::vector<std::uint8_t>& page = pages_[visual_];
  std::uint8_t* dst = out.rgb.data();
  for (std::uint8_t pixel : page) {
    const Rgb& c = colors[pixel & 15];
    *dst++ = c.r;
    *dst++ = c.g;
    *dst++ = c.b;
  }
}

}  // namespace pc
