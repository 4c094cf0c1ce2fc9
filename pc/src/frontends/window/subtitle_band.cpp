#include "frontends/window/subtitle_band.h"

#include <algorithm>
#include <vector>

#include "frontends/window/overlay_text.h"
#include "frontends/window/timeline_bar.h"

namespace pc {
namespace {

constexpr std::uint32_t kVeil = 0xB0000000;
constexpr std::uint32_t kText = 0xFFFFFFFF;

// In glyph pixels, multiplied by the scale.
constexpr int kPadY = 4;
constexpr int kMarginX = 8;

// `text` (code page 866) in rows of at most `columns` characters, broken at
// spaces where it can be, anywhere where a word is longer than a row.
std::vector<std::string> Rows(const std::string& text, std::size_t columns) {
  std::vector<std::string> rows;
  std::string rest = text;
  while (rest.size() > columns) {
    std::size_t cut = rest.rfind(' ', columns);
    if (cut == std::string::npos || cut == 0) cut = columns;
    rows.push_back(rest.substr(0, cut));
    rest.erase(0, cut < rest.size() && rest[cut] == ' ' ? cut + 1 : cut);
  }
  rows.push_back(rest);
  return rows;
}

}  // namespace

Overlay DrawSubtitleBand(std::span<const std::string> lines, PixelSize picture, int above) {
  if (lines.empty() || picture.w <= 0 || picture.h <= 0) return {};
  std::vector<std::string> glyphs;
  std::size_t widest = 0;
  for (const std::string& line : lines) {
    glyphs.push_back(GlyphText(line));
    widest = std::max(widest, glyphs.back().size());
  }
  // As large as the bar's text, smaller where the widest line would not fit.
  int s = OverlayScale(picture);
  while (s > 1 && TextWidth(std::string(widest, ' '), s) + 2 * kMarginX * s > picture.w) --s;
  const auto columns =
      static_cast<std::size_t>(std::max(1, (picture.w - 2 * kMarginX * s) / (kGlyphWidth * s)));
  std::vector<std::string> rows;
  for (const std::string& line : glyphs) {
    for (std::string& row : Rows(line, columns)) rows.push_back(std::move(row));
  }
  const int h = std::min(static_cast<int>(rows.size()) * kGlyphHeight * s + 2 * kPadY * s,
                         std::max(0, picture.h - above));
  if (h <= 0) return {};
  Overlay band({0, picture.h - above - h, picture.w, h});
  band.Fill({0, 0, picture.w, h}, kVeil);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int x = std::max(0, (picture.w - TextWidth(rows[i], s)) / 2);
    DrawText(band, x, kPadY * s + static_cast<int>(i) * kGlyphHeight * s, rows[i], s, kText);
  }
  return band;
}

}  // namespace pc
