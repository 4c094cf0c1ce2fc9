/*
 * Lays out two tables of keys as one box of text, centred on the picture. The rows are gathered
 * first, because the longest entry in each column sets the box's width and their number its
 * height. From these the largest fitting scale is found, and everything is then drawn in that
 * scale.
 */
#include "frontends/window/help_overlay.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "frontends/window/host_keys.h"
#include "frontends/window/overlay_text.h"
#include "frontends/window/timeline_bar.h"
#include "timeline/time_keys.h"

namespace pc {
namespace {

constexpr std::uint32_t kVeil = 0xD8000000;
constexpr std::uint32_t kHeading = 0xFFFFFFFF;
constexpr std::uint32_t kKeys = 0xFFFFFF55;
constexpr std::uint32_t kWhat = 0xFFE0E0E0;

// In glyph pixels, multiplied by the scale.
constexpr int kMargin = 12;
constexpr int kLine = 18;
constexpr int kGap = 16;  // between the keys and what they do

constexpr std::string_view kTitle = "Keys";

struct Row {
  std::string_view keys;
  std::string_view what;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const TimeKey& k : TimeKeys()) rows.push_back({k.keys, k.what});
  for (const WindowKey& k : WindowKeys()) rows.push_back({k.keys, k.what});
  return rows;
}

}  // namespace

Overlay DrawHelp(PixelSize picture) {
  const std::vector<Row> rows = Rows();
  std::size_t keys_chars = 0;
  std::size_t what_chars = 0;
  for (const Row& row : rows) {
    keys_chars = std::max(keys_chars, row.keys.size());
    what_chars = std::max(what_chars, row.what.size());
  }
  // Each byte of text counts as one glyph, so the tables must keep to single-byte characters for
  // the columns to fit.
  const auto width = [&](int s) {
    return (2 * kMargin + kGap) * s + static_cast<int>(keys_chars + what_chars) * kGlyphWidth * s;
  };
  // A heading, a blank line, the rows.
  const auto height = [&](int s) {
    return 2 * kMargin * s + static_cast<int>(rows.size() + 2) * kLine * s;
  };
  // Starts from the overlays' common scale and shrinks until both sides fit. It stops at 1 even if
  // the box is still too large, and the sizes below are then cut to the picture's.
  int s = OverlayScale(picture);
  while (s > 1 && (width(s) > picture.w || height(s) > picture.h)) --s;
  const int w = std::min(width(s), picture.w);
  const int h = std::min(height(s), picture.h);
  Overlay help({(picture.w - w) / 2, (picture.h - h) / 2, w, h});
  help.Fill({0, 0, w, h}, kVeil);
  // Half of what the line height leaves over the glyph centres the text in its line.
  const int top = kMargin * s + (kLine - kGlyphHeight) * s / 2;
  DrawText(help, kMargin * s, top, kTitle, s, kHeading);
  const int what_x = kMargin * s + static_cast<int>(keys_chars) * kGlyphWidth * s + kGap * s;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Row 0 lies two lines under the title, 36 pixels at scale 1, which leaves one line blank.
    const int y = top + static_cast<int>(i + 2) * kLine * s;
    DrawText(help, kMargin * s, y, rows[i].keys, s, kKeys);
    DrawText(help, what_x, y, rows[i].what, s, kWhat);
  }
  return help;
}

}  // namespace pc
