// Graphics text on a Surface: the bitmap font scaled and turned, the stroked
// font scaled, justification, clipping, and what a text reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/text_draw.h"
#include "pc/types.h"

namespace {

using pc::raster::Point;
using pc::raster::Surface;

// An "F" (asymmetric, so flips and turns show) and a lone dot at the top-left.
pc::Glyphs8x8 FixtureBitmap() {
  pc::Glyphs8x8 g{};
  const std::uint8_t f[8] = {0xF8, 0x80, 0xF0, 0x80, 0x80, 0, 0, 0};
  std::copy(std::begin(f), std::end(f), g.begin() + 'F' * 8);
  g['.' * 8] = 0x80;
  return g;
}

// Capitals 21 units tall: "I" one upright stroke, "." a single point.
pc::StrokeFont FixtureStrokes() {
  pc::StrokeFont f;
  f.cap_height = 21;
  f.descent = 7;
  f.glyphs['I'].advance = 10;
  f.glyphs['I'].strokes = {{{5, 0}, {5, 21}}};
  f.glyphs['.'].advance = 6;
  f.glyphs['.'].strokes = {{{3, 21}}};
  return f;
}

struct Canvas {
  Canvas(int w, int h, std::uint8_t fill = 0) : pixels(w * h, fill), surface{pixels.data(), w, h} {}
  std::uint8_t at(int x, int y) const { return pixels[y * surface.width + x]; }
  // The picture as rows of '#' (colour `ink`) and '.' (anything else).
  std::string Art(std::uint8_t ink) const {
    std::string art;
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) art += at(x, y) == ink ? '#' : '.';
      art += '\n';
    }
    return art;
  }
  // The smallest rectangle holding every pixel of colour `ink`.
  struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  };
  Box InkBox(std::uint8_t ink) const {
    Box b;
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        if (at(x, y) != ink) continue;
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
    }
    return b;
  }

  std::vector<std::uint8_t> pixels;
  Surface surface;
};

pc::TextStyle Bitmap(int size, int direction = pc::HorizDir) {
  return {pc::DefaultFont, direction, size, pc::LeftText, pc::TopText};
}

pc::TextStyle Stroked(int size, int direction = pc::HorizDir) {
  return {pc::TriplexFont, direction, size, pc::LeftText, pc::TopText};
}

class FontsTextDraw : public ::testing::Test {
 protected:
  pc::Glyphs8x8 bitmap_ = FixtureBitmap();
  pc::StrokeFont strokes_ = FixtureStrokes();
  pc::TextFonts fonts_{&bitmap_, &strokes_};
};

TEST_F(FontsTextDraw, BitmapDrawsOnlyGlyphPixelsOverTheBackground) {
  Canvas c(8, 8, 7);
  const pc::TextDrawn d = pc::DrawText(c.surface, {0, 0}, "F", Bitmap(1), 4, fonts_);
  EXPECT_EQ(c.Art(4),
            "#####...\n"
            "#.......\n"
            "####....\n"
            "#.......\n"
            "#.......\n"
            "........\n"
            "........\n"
            "........\n");
  EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), 7), 64 - 12)
      << "pixels outside the glyph must keep the background";
  EXPECT_EQ(d.touch.written, 12u);
  EXPECT_EQ(d.advance, 8);
}

TEST_F(FontsTextDraw, VerticalBitmapTextTurnsCounterClockwiseAndReadsUpwards) {
  Canvas c(8, 16);
  const pc::TextDrawn d = pc::DrawText(c.surface, {0, 0}, "F.", Bitmap(1, pc::VertDir), 4, fonts_);
  EXPECT_EQ(c.Art(4),
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            "#.......\n"  // the dot, second character, above the first
            "........\n"
            "........\n"
            "........\n"
            "#.......\n"
            "#.#.....\n"
            "#.#.....\n"
            "#.#.....\n"
            "#####...\n");
  EXPECT_EQ(d.advance, 16);
}

TEST_F(FontsTextDraw, BitmapSizeScalesEachPixelToABlockAndTheAdvance) {
  for (int size : {1, 2, 3, 10}) {
    Canvas c(8 * size * 2, 8 * size);
    const pc::TextDrawn d = pc::DrawText(c.surface, {0, 0}, "F.", Bitmap(size), 4, fonts_);
    EXPECT_EQ(d.advance, 16 * size) << "size " << size;
    EXPECT_EQ(d.touch.written, static_cast<std::uint64_t>(13 * size * size)) << "size " << size;
    // The top bar ends after 5 blocks; the dot is one block at the second cell.
    EXPECT_EQ(c.at(5 * size - 1, size - 1), 4) << "size " << size;
    EXPECT_EQ(c.at(5 * size, 0), 0) << "size " << size;
    EXPECT_EQ(c.at(8 * size, 0), 4) << "size " << size;
    EXPECT_EQ(c.at(8 * size + size - 1, size - 1), 4) << "size " << size;
    EXPECT_EQ(c.at(8 * size + size, 0), 0) << "size " << size;
    EXPECT_EQ(pc::TextWidth("F.", Bitmap(size), fonts_), 16 * size);
    EXPECT_EQ(pc::TextHeight("F.", Bitmap(size), fonts_), 8 * size);
  }
}

TEST_F(FontsTextDraw, JustificationPlacesTheTextBoxAboutThePoint) {
  // "FF" at size 1 is 16 x 8, or 8 x 16 on end; the F's top-left pixel is set,
  // so the ink's left and top edges are the box's for horizontal text.
  struct Case {
    int direction, horiz, vert;
    int left, top;  // expected top-left of the box, for the point (40, 20)
  };
  const Case cases[] = {
      {pc::HorizDir, pc::LeftText, pc::TopText, 40, 20},
      {pc::HorizDir, pc::CenterText, pc::CenterText, 32, 16},
      {pc::HorizDir, pc::RightText, pc::BottomText, 24, 12},
      {pc::HorizDir, pc::LeftText, pc::BottomText, 40, 12},
      {pc::VertDir, pc::LeftText, pc::TopText, 40, 20},
      {pc::VertDir, pc::CenterText, pc::CenterText, 36, 12},
      {pc::VertDir, pc::RightText, pc::BottomText, 32, 4},
  };
  for (const Case& k : cases) {
    Canvas c(80, 40);
    pc::TextStyle style{pc::DefaultFont, k.direction, 1, k.horiz, k.vert};
    pc::DrawText(c.surface, {40, 20}, "FF", style, 4, fonts_);
    const Canvas::Box ink = c.InkBox(4);
    // On end, the ink's bottom row is the box's bottom row (the F's stem).
    const int top = k.direction == pc::HorizDir ? ink.top : ink.bottom - 15;
    EXPECT_EQ(ink.left, k.left) << "direction " << k.direction << " horiz " << k.horiz;
    EXPECT_EQ(top, k.top) << "direction " << k.direction << " vert " << k.vert;
  }
}

TEST_F(FontsTextDraw, TextPastTheEdgesIsClippedAndOnlyDrawnPixelsCount) {
  struct Case {
    Point at;
    int size, direction;
  };
  const Case cases[] = {
      {{-7, -5}, 3, pc::HorizDir}, {{15, 9}, 2, pc::VertDir},   {{-30, 0}, 4, pc::HorizDir},
      {{5, 30}, 1, pc::VertDir},   {{19, 11}, 1, pc::HorizDir},
  };
  for (const Case& k : cases) {
    Canvas c(20, 12);
    const pc::TextDrawn d =
        pc::DrawText(c.surface, k.at, "FFFF", Bitmap(k.size, k.direction), 4, fonts_);
    const auto changed = std::count(c.pixels.begin(), c.pixels.end(), 4);
    EXPECT_EQ(d.touch.written, static_cast<std::uint64_t>(changed))
        << "text at (" << k.at.x << ", " << k.at.y << ") size " << k.size;
  }
  Canvas c(20, 12);
  pc::DrawText(c.surface, {-10, 6}, "II", Stroked(10), 5, fonts_);
  // The first stroke runs down column 4 from row 6 off the bottom edge; the
  // second lies right of the surface.
  EXPECT_EQ(c.at(4, 5), 0);
  EXPECT_EQ(c.at(4, 11), 5);
  EXPECT_EQ(std::count(c.pixels.begin(), c.pixels.end(), 5), 6);
}

TEST_F(FontsTextDraw, StrokedCapitalsAre6PixelsPerSize) {
  for (int size : {1, 4, 10}) {
    Canvas c(200, 100);
    pc::DrawText(c.surface, {10, 10}, "I", Stroked(size), 4, fonts_);
    const Canvas::Box ink = c.InkBox(4);
    EXPECT_EQ(ink.top, 10) << "size " << size;
    EXPECT_EQ(ink.bottom - ink.top, 6 * size) << "size " << size;
    EXPECT_EQ(ink.left, ink.right) << "one upright stroke, size " << size;
    EXPECT_EQ(pc::TextHeight("I", Stroked(size), fonts_), 6 * size);
  }
}

TEST_F(FontsTextDraw, StrokedWidthIsTheScaledSumOfAdvances) {
  // 20 units at 24 pixels per 21 units is 22.86, rounded to 23.
  EXPECT_EQ(pc::TextWidth("II", Stroked(4), fonts_), 23);
  EXPECT_EQ(pc::TextWidth("", Stroked(4), fonts_), 0);
  Canvas c(100, 60);
  const pc::TextDrawn d = pc::DrawText(c.surface, {0, 0}, "I.", Stroked(4), 4, fonts_);
  EXPECT_EQ(d.advance, pc::TextWidth("I.", Stroked(4), fonts_));
  EXPECT_EQ(c.at(15, 24), 4) << "the one-point stroke of '.' (13 units along, 21 down)";
}

TEST_F(FontsTextDraw, CentredStrokedTextIsCentredOnThePoint) {
  Canvas c(200, 100);
  pc::TextStyle style = Stroked(4);
  style.horiz = pc::CenterText;
  style.vert = pc::CenterText;
  pc::DrawText(c.surface, {100, 50}, "II", style, 4, fonts_);
  const Canvas::Box ink = c.InkBox(4);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 1.0);
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 50, 1.0);
}

TEST_F(FontsTextDraw, VerticalStrokedTextLiesOnItsSide) {
  Canvas c(100, 100);
  pc::DrawText(c.surface, {10, 10}, "I", Stroked(4, pc::VertDir), 4, fonts_);
  const Canvas::Box ink = c.InkBox(4);
  EXPECT_EQ(ink.top, ink.bottom) << "the upright stroke turns into a horizontal one";
  EXPECT_EQ(ink.left, 10);
  EXPECT_EQ(ink.right - ink.left, 24);
}

TEST_F(FontsTextDraw, StrokedStyleWithoutAStrokeFontFallsBackToTheBitmap) {
  const pc::TextFonts bitmap_only{&bitmap_, nullptr};
  EXPECT_EQ(pc::TextWidth("FF", Stroked(2), bitmap_only), 32);
  Canvas c(8, 8);
  pc::DrawText(c.surface, {0, 0}, "F", Stroked(1), 4, bitmap_only);
  EXPECT_EQ(c.at(4, 0), 4);
  EXPECT_EQ(c.at(1, 1), 0);
}

}  // namespace
