// Text-mode scan-out: glyph and background pixels of a cell, the ninth
// column, the blink phases of characters and of the cursor.
#include "video/text_render.h"

#include <gtest/gtest.h>

#include "fonts/glyphs.h"

namespace pc {
namespace {

// A cell is 9 pixels wide and 16 high, so the 720 by 400 image holds 80 columns and 25 rows.
constexpr int kCellW = 9;
constexpr int kCellH = 16;

// Every channel differs from one entry to the next (entry 1 is 16, 247, 4 and entry 2 is 32, 239,
// 7), so a pixel drawn with the wrong palette index can't match by chance.
std::array<Rgb, 16> DistinctColours() {
  std::array<Rgb, 16> c{};
  for (int i = 0; i < 16; ++i) {
    c[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 8),
            static_cast<std::uint8_t>(i * 3 + 1)};
  }
  return c;
}

bool Same(const Rgb& a, const Rgb& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Pixels lie row after row, three bytes each, with no padding. In the 720 by 400 image, pixel
// (719, 399) starts at (399 * 720 + 719) * 3 = 863997, the last three bytes of 864000. The
// coordinates aren't checked, so they must lie inside the image.
Rgb PixelAt(const RgbImage& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 3;
  return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}

// The font holds 16 bytes per character, one per scan line, with the leftmost pixel in bit 7. For
// 'A' (65) the rows start at byte 1040. x must be 0 to 7, as the ninth column has no bit of its
// own.
bool GlyphBit(std::uint8_t ch, int scan, int x) {
  return (RomFont8x16()[ch * kCellH + scan] >> (7 - x)) & 1;
}

bool HasSetPixel(std::uint8_t ch) {
  for (int scan = 0; scan < kCellH; ++scan) {
    if (RomFont8x16()[ch * kCellH + scan] != 0) return true;
  }
  return false;
}

enum class Expect { kGlyph, kBackground };

class TextRenderTest : public ::testing::Test {
 protected:
  TextMemory memory;
  // Hidden by default, so that glyph tests see no underline; the cursor tests replace it before
  // they render.
  TextCursor cursor{0, 0, false};
  const std::array<Rgb, 16> colours = DistinctColours();
  RgbImage image;

  void Render(std::int64_t frame) { RenderTextScreen(memory, cursor, colours, frame, image); }

  // Checks the 8 glyph columns of the cell at (col, row): glyph bits in the
  // foreground colour or, for kBackground, background only.
  void ExpectCell(int col, int row, Expect expect) {
    const TextMemory::Cell cell = memory.at(col, row);
    const Rgb fg = colours[cell.attr & 15];
    // Three bits only, because bit 7 of the attribute is the blink flag. Attribute 0xF9 gives
    // foreground 9 and background 7, not 15.
    const Rgb bg = colours[(cell.attr >> 4) & 7];
    for (int scan = 0; scan < kCellH; ++scan) {
      for (int x = 0; x < 8; ++x) {
        const bool on = expect == Expect::kGlyph && GlyphBit(cell.ch, scan, x);
        const Rgb got = PixelAt(image, col * kCellW + x, row * kCellH + scan);
        // A failed ASSERT returns from this helper only, at the first wrong pixel, and the calling
        // test goes on to its next check.
        ASSERT_TRUE(Same(got, on ? fg : bg))
            << "cell (" << col << ", " << row << ") pixel (" << x << ", " << scan << "): expected "
            << (on ? "foreground" : "background") << ", got rgb(" << int{got.r} << ", "
            << int{got.g} << ", " << int{got.b} << ")";
      }
    }
  }
};

TEST_F(TextRenderTest, ScreenIs720By400AndBlankIsBackground) {
  Render(0);
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  ASSERT_EQ(image.rgb.size(), 720u * 400u * 3u);
  EXPECT_TRUE(Same(PixelAt(image, 719, 399), colours[0]));
}

TEST_F(TextRenderTest, CellShowsGlyphInForegroundOverBackground) {
  // If the glyph had no set pixel, the checks below would pass even for a renderer that draws no
  // glyphs.
  ASSERT_TRUE(HasSetPixel('A'));
  memory.Set(3, 2, {'A', 0x1E});    // yellow on blue
  memory.Set(79, 24, {'F', 0x4F});  // white on red, last cell of the screen
  memory.Set(4, 2, {'A', 0xF9});    // bright bits 4..6 only: background 7
  Render(0);
  ExpectCell(3, 2, Expect::kGlyph);
  ExpectCell(79, 24, Expect::kGlyph);
  ExpectCell(4, 2, Expect::kGlyph);
  // The untouched cell left of the first 'A' must stay plain, which catches a glyph drawn over its
  // neighbour.
  ExpectCell(2, 2, Expect::kBackground);
}

TEST_F(TextRenderTest, NinthColumnRepeatsEighthOnlyForLineDrawing) {
  struct Case {
    std::uint8_t ch;
    bool repeats;
  };
  // 0xC0 and 0xDF are the ends of the repeating range, and 0xBF and 0xE0 lie just outside it.
  const Case cases[] = {{0xC0, true},  {0xC4, true},  {0xDB, true}, {0xDF, true},
                        {0xB2, false}, {0xBF, false}, {0xE0, false}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    memory.Set(static_cast<int>(i), 0, {cases[i].ch, 0x2E});
  }
  Render(0);
  // Proves that the non-repeating cases mean something: if none of those glyphs reached the eighth
  // column, a renderer that repeats it for every character would pass too.
  bool saw_eighth_set = false;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    for (int scan = 0; scan < kCellH; ++scan) {
      const bool eighth = GlyphBit(c.ch, scan, 7);
      saw_eighth_set |= eighth && !c.repeats;
      // Attribute 0x2E is foreground 14 on background 2. The ninth pixel is foreground only if the
      // character repeats and its eighth pixel is set on that scan line.
      const Rgb expected = c.repeats && eighth ? colours[14] : colours[2];
      const Rgb got = PixelAt(image, static_cast<int>(i) * kCellW + 8, scan);
      ASSERT_TRUE(Same(got, expected))
          << "char 0x" << std::hex << int{c.ch} << std::dec << " scan " << scan
          << ": expected ninth column "
          << (Same(expected, colours[14]) ? "foreground" : "background");
    }
  }
  EXPECT_TRUE(saw_eighth_set) << "no glyph outside 0xC0..0xDF had its eighth column set";
}

TEST_F(TextRenderTest, BlinkingCharactersShowForSixteenFramesThenHide) {
  memory.Set(10, 5, {'A', 0x8E});  // blinking yellow
  memory.Set(11, 5, {'A', 0x0E});  // steady
  struct Case {
    std::int64_t frame;
    Expect blinking;
  };
  // The frames sit on both sides of each switch. A glyph shows while frame / 16 is even: 15 gives
  // 0 and shows, 31 gives 1 and hides, 32 gives 2 and shows again.
  const Case cases[] = {{0, Expect::kGlyph},       {15, Expect::kGlyph}, {16, Expect::kBackground},
                        {31, Expect::kBackground}, {32, Expect::kGlyph}, {48, Expect::kBackground}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "frame " << c.frame);
    Render(c.frame);
    ExpectCell(10, 5, c.blinking);
    ExpectCell(11, 5, Expect::kGlyph);
  }
}

TEST_F(TextRenderTest, CursorIsUnderlineInCellForegroundBlinkingEveryEightFrames) {
  memory.Set(6, 4, {' ', 0x1C});  // light red on blue
  cursor = {6, 4, true};
  struct Case {
    std::int64_t frame;
    bool visible;
    bool shown;
  };
  // The cursor shows while frame / 8 is even: 7 gives 0, 8 gives 1, 16 gives 2 and 24 gives 3. The
  // second frame 0 has the cursor switched off, so a phase that would show it must not.
  const Case cases[] = {{0, true, true},  {7, true, true},   {8, true, false},
                        {16, true, true}, {0, false, false}, {24, true, false}};
  for (const Case& c : cases) {
    cursor.visible = c.visible;
    Render(c.frame);
    for (int scan = 0; scan < kCellH; ++scan) {
      // All nine columns are checked, since the underline spans the full cell and not just the
      // eight glyph columns.
      for (int x = 0; x < kCellW; ++x) {
        const bool underline = c.shown && (scan == 13 || scan == 14);
        const Rgb got = PixelAt(image, 6 * kCellW + x, 4 * kCellH + scan);
        ASSERT_TRUE(Same(got, underline ? colours[12] : colours[1]))
            << "frame " << c.frame << (c.visible ? "" : " (hidden)") << " pixel (" << x << ", "
            << scan << "): expected " << (underline ? "cursor" : "background");
      }
    }
  }
}

// At frame 16 the two phases differ: 16 / 16 = 1 hides the character, while 16 / 8 = 2 shows the
// cursor. The cursor must still take foreground 10 from attribute 0x8A, though the glyph is drawn
// as background.
TEST_F(TextRenderTest, CursorShowsOverHiddenBlinkingCharacter) {
  memory.Set(0, 0, {0xDB, 0x8A});
  cursor = {0, 0, true};
  Render(16);  // blink off, cursor on
  EXPECT_TRUE(Same(PixelAt(image, 4, 0), colours[0])) << "glyph hidden";
  EXPECT_TRUE(Same(PixelAt(image, 4, 14), colours[10])) << "cursor in foreground colour";
}

TEST(TextScreenBlinksTest, OnlyWhenSomethingWouldChange) {
  struct Case {
    const char* name;
    TextMemory::Cell cell;
    bool cursor_visible;
    bool blinks;
  };
  // The blink bit alone is not enough. A blank has no pixels to hide, and 0x91 is foreground 1 on
  // background 1, so neither screen would differ between phases.
  const Case cases[] = {
      {"steady text, hidden cursor", {'A', 0x0E}, false, false},
      {"visible cursor", {'A', 0x0E}, true, true},
      {"blinking glyph", {'A', 0x8E}, false, true},
      {"blinking blank", {' ', 0x8E}, false, false},
      {"blinking glyph in its background colour", {'A', 0x91}, false, false},
  };
  ASSERT_TRUE(HasSetPixel('A'));
  ASSERT_FALSE(HasSetPixel(' '));
  for (const Case& c : cases) {
    TextMemory memory;
    // Placed away from the cursor at (0, 0), so that the cell and the cursor are judged
    // separately.
    memory.Set(40, 12, c.cell);
    const TextCursor cursor{0, 0, c.cursor_visible};
    EXPECT_EQ(TextScreenBlinks(memory, cursor), c.blinks) << c.name;
  }
}

}  // namespace
}  // namespace pc
