#include "frontends/window/state_note.h"

#include <algorithm>

#include "frontends/window/overlay_text.h"
#include "frontends/window/timeline_bar.h"

namespace pc {
namespace {

constexpr std::uint32_t kVeil = 0xC0000000;
constexpr std::uint32_t kText = 0xFFE0E0E0;

// In glyph pixels, multiplied by the scale.
constexpr int kAboveBar = 8;  // between the note and the timeline bar's place
constexpr int kPadX = 8;
constexpr int kPadY = 4;

}  // namespace

Overlay DrawStateNote(std::string_view text, PixelSize picture) {
  if (text.empty()) return {};
  const auto width = [text](int s) { return TextWidth(text, s) + 2 * kPadX * s; };
  int s = OverlayScale(picture);
  while (s > 1 && width(s) > picture.w) --s;
  const int w = std::min(width(s), picture.w);
  const int h = std::min((kGlyphHeight + 2 * kPadY) * s, picture.h);
  // Low in the picture, where the cartoons' text screens and scenes leave
  // room, and above the bar whether it shows or not.
  const int bar = LayOutBar({}, picture).bar.h;
  Overlay note({(picture.w - w) / 2, std::max(0, picture.h - bar - kAboveBar * s - h), w, h});
  note.Fill({0, 0, w, h}, kVeil);
  DrawText(note, std::max(0, (w - TextWidth(text, s)) / 2), kPadY * s, text, s, kText);
  return note;
}

}  // namespace pc
