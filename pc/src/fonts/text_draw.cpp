// Text layout: the text fills a box of its width along the direction and its
// height across it (for vertical text the box stands on end). Justification
// places the box against `at`: left/top put its left or top edge on `at`,
// right/bottom its right or bottom edge just before `at`, centre halves it.
// Vertical text starts at the bottom of the box and reads upwards, the tops of
// its letters facing left.
//
// The stroked font is scaled so that its capitals are 6 pixels tall per unit
// of size (24 pixels at size 4), every coordinate rounded to the nearest
// pixel from the start of the text so that widths do not drift.
#include "fonts/text_draw.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int kCapPixelsPerSize = 6;
constexpr int kCell = 8;

int SizeOf(const TextStyle& style) {
  return std::clamp(style.size, 1, 10);
}

bool UsesStrokes(const TextStyle& style, const TextFonts& fonts) {
  return style.font == 1 && fonts.stroke != nullptr;
}

int FloorDiv(long a, long b) {
  return static_cast<int>(a / b - ((a % b != 0) && (a < 0)));
}

// Font units to pixels, rounded to the nearest.
struct StrokeScale {
  long num;
  long den;
  int operator()(long units) const { return FloorDiv(2 * units * num + den, 2 * den); }
};

StrokeScale ScaleOf(const TextStyle& style, const StrokeFont& font) {
  return {static_cast<long>(kCapPixelsPerSize) * SizeOf(style), font.cap_height};
}

long AdvanceUnits(std::string_view text, const StrokeFont& font) {
  long units = 0;
  for (char c : text) units += font.glyphs[static_cast<std::uint8_t>(c)].advance;
  return units;
}

// Fills `len` pixels of row y from x rightwards, clipped at the surface.
void Span(raster::Surface& s, int x, int y, int len, std::uint8_t color, raster::Touch& t) {
  if (y < 0 || y >= s.height) return;
  const int x0 = std::max(x, 0);
  const int x1 = std::min(x + len, s.width);
  if (x0 >= x1) return;
  std::fill(s.row(y) + x0, s.row(y) + x1, color);
  t.written += static_cast<std::uint64_t>(x1 - x0);
  t.runs += 1;
}

// One 8 x 8 cell with its top-left corner at (x, y), each bit a size x size
// block; bit(i, j) tells whether cell row i, column j is set.
template <typename Bit>
void DrawCell(raster::Surface& s, int x, int y, int size, std::uint8_t color, Bit bit,
              raster::Touch& t) {
  for (int i = 0; i < kCell; ++i) {
    for (int j = 0; j < kCell;) {
      if (!bit(i, j)) {
        ++j;
        continue;
      }
      int end = j;
      while (end < kCell && bit(i, end)) ++end;
      for (int sub = 0; sub < size; ++sub) {
        Span(s, x + j * size, y + i * size + sub, (end - j) * size, color, t);
      }
      j = end;
    }
  }
}

void DrawBitmapText(raster::Surface& s, raster::Point box, int box_h, std::string_view text,
                    const TextStyle& style, std::uint8_t color, const Glyphs8x8& font,
                    raster::Touch& t) {
  const int size = SizeOf(style);
  const int step = kCell * size;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const std::uint8_t* rows = font.data() + static_cast<std::uint8_t>(text[k]) * kCell;
    const int along = static_cast<int>(k) * step;
    if (style.direction == 0) {
      DrawCell(
          s, box.x + along, box.y, size, color,
          [&](int i, int j) { return (rows[i] >> (7 - j)) & 1; }, t);
    } else {
      // Turned counter-clockwise: cell row i is glyph column 7 - i, cell
      // column j is glyph row j.
      DrawCell(
          s, box.x, box.y + box_h - along - step, size, color,
          [&](int i, int j) { return (rows[j] >> i) & 1; }, t);
    }
  }
}

void DrawStrokedText(raster::Surface& s, raster::Point box, int box_h, std::string_view text,
                     const TextStyle& style, std::uint8_t color, const StrokeFont& font,
                     raster::Touch& t) {
  const StrokeScale scale = ScaleOf(style, font);
  auto place = [&](long along, long across) -> raster::Point {
    if (style.direction == 0) return {box.x + scale(along), box.y + scale(across)};
    return {box.x + scale(across), box.y + box_h - 1 - scale(along)};
  };
  long pen = 0;
  for (char c : text) {
    const StrokeGlyph& g = font.glyphs[static_cast<std::uint8_t>(c)];
    for (const auto& stroke : g.strokes) {
      raster::Point last = place(pen + stroke[0].x, stroke[0].y);
      if (stroke.size() == 1) t += raster::PutPixel(s, last.x, last.y, color);
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        const raster::Point next = place(pen + stroke[i].x, stroke[i].y);
        t += raster::DrawLine(s, last, next, color, raster::LineStyle{});
        last = next;
      }
    }
    pen += g.advance;
  }
}

}  // namespace

int TextWidth(std::string_view cp866, const TextStyle& style, const TextFonts& fonts) {
  if (UsesStrokes(style, fonts)) {
    return ScaleOf(style, *fonts.stroke)(AdvanceUnits(cp866, *fonts.stroke));
  }
  return static_cast<int>(cp866.size()) * kCell * SizeOf(style);
}

int TextHeight(std::string_view, const TextStyle& style, const TextFonts& fonts) {
  if (UsesStrokes(style, fonts)) return kCapPixelsPerSize * SizeOf(style);
  return kCell * SizeOf(style);
}

TextDrawn DrawText(raster::Surface& s, raster::Point at, std::string_view cp866,
                   const TextStyle& style, std::uint8_t color, const TextFonts& fonts) {
  const int width = TextWidth(cp866, style, fonts);
  const int height = TextHeight(cp866, style, fonts);
  const int box_w = style.direction == 0 ? width : height;
  const int box_h = style.direction == 0 ? height : width;
  raster::Point box = at;
  if (style.horiz == 1) box.x -= box_w / 2;
  if (style.horiz == 2) box.x -= box_w;
  if (style.vert == 1) box.y -= box_h / 2;
  if (style.vert == 0) box.y -= box_h;

  TextDrawn drawn;
  drawn.advance = width;
  if (UsesStrokes(style, fonts)) {
    DrawStrokedText(s, box, box_h, cp866, style, color, *fonts.stroke, drawn.touch);
  } else if (fonts.bitmap != nullptr) {
    DrawBitmapText(s, box, box_h, cp866, style, color, *fonts.bitmap, drawn.touch);
  }
  return drawn;
}

}  // namespace pc
