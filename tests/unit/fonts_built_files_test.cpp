// The driver file and the triplex font file as the build writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/driver_file.h"
#include "fonts/stroke_font.h"
#include "fonts/text_draw.h"
#include "pc/cp866.h"
#include "pc/types.h"

namespace {

// The tests read real files from this directory, so the build must have written them there first.
const std::string kBinDir = CARTOONS_BIN_DIR;

// Loads both files afresh for each test. A fatal failure in SetUp keeps the test's body from
// running, so the bodies use the fonts without checking them again.
class FontsBuiltFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::Expected<pc::DriverData> driver = pc::LoadDriverFile(kBinDir + "/" + pc::kDriverFileName);
    ASSERT_TRUE(driver) << driver.error().message;
    driver_ = std::move(*driver);
    pc::Expected<pc::StrokeFont> triplex = pc::LoadStrokeFont(kBinDir + "/" + pc::kTriplexFileName);
    ASSERT_TRUE(triplex) << triplex.error().message;
    triplex_ = std::move(*triplex);
  }

  // Eight bytes a character, in order of character code: 'A' is 65, so its glyph is bytes 520 to
  // 527. The font must hold all 256 characters for every `c` to be in range.
  std::vector<std::uint8_t> Glyph8x8(std::uint8_t c) const {
    return {driver_.font.begin() + c * 8, driver_.font.begin() + c * 8 + 8};
  }

  pc::DriverData driver_;
  pc::StrokeFont triplex_;
};

TEST_F(FontsBuiltFiles, BitmapFontHasEveryPrintableAscii) {
  const std::vector<std::uint8_t> blank(8, 0);
  EXPECT_EQ(Glyph8x8(' '), blank);
  EXPECT_EQ(Glyph8x8(0), blank);
  for (int c = 0x21; c <= 0x7E; ++c) EXPECT_NE(Glyph8x8(c), blank) << "character " << char(c);
}

// A console font whose Unicode table sends letters to box-drawing glyphs
// would pass for complete; every Russian letter must have a glyph of its own.
TEST_F(FontsBuiltFiles, BitmapRussianLettersAreLettersNotBoxPieces) {
  const std::vector<std::uint8_t> blank(8, 0);
  std::vector<int> letters;
  // In code page 866 the small letters lie on both sides of the box-drawing characters: 0x80 to
  // 0xAF holds А to Я and а to п, 0xE0 to 0xF1 holds р to я, then Ё and ё.
  for (int c = 0x80; c <= 0xAF; ++c) letters.push_back(c);
  for (int c = 0xE0; c <= 0xF1; ++c) letters.push_back(c);
  for (int c : letters) {
    EXPECT_NE(Glyph8x8(c), blank) << "letter 0x" << std::hex << c;
    for (int box = 0xB0; box <= 0xDF; ++box) {
      if (Glyph8x8(c) != Glyph8x8(box)) continue;
      ADD_FAILURE() << "expected a letter's own glyph for 0x" << std::hex << c
                    << ", got the box-drawing glyph of 0x" << box
                    << " (the console font's Unicode table is wrong for it)";
      // One match is enough, so a bad letter is reported once and not for each box piece it
      // equals.
      break;
    }
  }
}

TEST_F(FontsBuiltFiles, TriplexHasEveryRussianLetterAndPrintableAscii) {
  std::vector<int> needed;
  for (int c = 0x21; c <= 0x7E; ++c) needed.push_back(c);
  for (int c = 0x80; c <= 0xAF; ++c) needed.push_back(c);
  for (int c = 0xE0; c <= 0xF1; ++c) needed.push_back(c);
  for (int c : needed) {
    const pc::StrokeGlyph& g = triplex_.glyphs[c];
    EXPECT_FALSE(g.strokes.empty()) << "glyph 0x" << std::hex << c << " has no strokes";
    EXPECT_GT(g.advance, 0) << "glyph 0x" << std::hex << c << " has no width";
  }
  // The space must draw nothing and still move the pen on, or words would run together.
  EXPECT_TRUE(triplex_.glyphs[' '].strokes.empty());
  EXPECT_GT(triplex_.glyphs[' '].advance, 0);
}

// The Cyrillic sources keep their letters at Latin positions in two layouts;
// a wrong entry in the mapping shows as a repeated glyph or as a letter of
// the wrong case.
TEST_F(FontsBuiltFiles, TriplexRussianLettersAreDistinctAndOfTheirCase) {
  // The smallest y of a glyph's points; y grows downwards, with 0 at the capitals' top. A glyph
  // without strokes gives 1000, which fails the check of the capitals.
  auto top_of = [&](std::uint8_t c) {
    int top = 1000;
    for (const auto& stroke : triplex_.glyphs[c].strokes) {
      for (const auto& p : stroke) top = std::min(top, static_cast<int>(p.y));
    }
    return top;
  };
  // The stroke counts are compared first because the outer std::equal takes no end for `y` and
  // would run past a shorter list. The widths are not compared, so glyphs that differ only in
  // advance count as the same.
  auto same_strokes = [&](std::uint8_t a, std::uint8_t b) {
    const auto& x = triplex_.glyphs[a].strokes;
    const auto& y = triplex_.glyphs[b].strokes;
    return x.size() == y.size() &&
           std::equal(x.begin(), x.end(), y.begin(), [](const auto& s, const auto& t) {
             return std::equal(s.begin(), s.end(), t.begin(), t.end(),
                               [](auto p, auto q) { return p.x == q.x && p.y == q.y; });
           });
  };
  // Capitals and small letters without ascenders, breves or dots.
  constexpr auto kCapitals = pc::Cp866("АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
  // б, ё, й and ф are left out, as they rise above the other small letters.
  constexpr auto kSmall = pc::Cp866("авгдежзиклмнопрстухцчшщъыьэюя");
  // Both cases together, 66 letters, so a capital and its small letter must differ even where
  // their shapes are alike.
  constexpr auto kAll =
      pc::Cp866("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
  for (char c : kCapitals.view()) {
    EXPECT_EQ(top_of(c), 0) << "capital 0x" << std::hex << (c & 0xFF)
                            << " should reach the capitals' top";
  }
  for (char c : kSmall.view()) {
    EXPECT_GT(top_of(c), triplex_.cap_height / 4)
        << "small letter 0x" << std::hex << (c & 0xFF) << " reaches up like a capital";
  }
  const std::string_view all = kAll.view();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Starting at i + 1 takes each pair once and never compares a letter with itself.
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(same_strokes(all[i], all[j])) << "0x" << std::hex << (all[i] & 0xFF) << " and 0x"
                                                 << (all[j] & 0xFF) << " have the same glyph";
    }
  }
}

TEST_F(FontsBuiltFiles, TriplexDrawsTheVillageNames) {
  constexpr auto kCloudy = pc::Cp866("Пасмурново");
  constexpr auto kSunny = pc::Cp866("Солнечное");
  for (std::string_view name : {kCloudy.view(), kSunny.view()}) {
    for (char c : name) {
      // Where char is signed, the Cyrillic bytes are negative and would index before the array
      // without this cast.
      EXPECT_FALSE(triplex_.glyphs[static_cast<std::uint8_t>(c)].strokes.empty())
          << "byte 0x" << std::hex << (c & 0xFF);
    }
  }
}

// Ink rows of a text drawn top-justified at row 10.
std::pair<int, int> InkRows(std::string_view text, const pc::TextStyle& style,
                            const pc::TextFonts& fonts) {
  // The surface starts as zeros and the text is drawn in colour 1, so any byte that isn't 0 is
  // ink.
  std::vector<std::uint8_t> pixels(640 * 200, 0);
  pc::raster::Surface s{pixels.data(), 640, 200};
  pc::DrawText(s, {10, 10}, text, style, 1, fonts);
  // Both stay -1 when nothing is drawn; the caller's height is then 1, which fails its range
  // check.
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < 200; ++y) {
    if (std::any_of(s.row(y), s.row(y) + 640, [](std::uint8_t p) { return p != 0; })) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  return {top, bottom};
}

TEST_F(FontsBuiltFiles, TriplexCapitalsAtSize4AreAbout24PixelsTall) {
  const pc::TextFonts fonts{&driver_.font, &triplex_};
  const pc::TextStyle size4{pc::TriplexFont, pc::HorizDir, 4, pc::LeftText, pc::TopText};
  constexpr auto kRussianCaps = pc::Cp866("ПСН");
  for (std::string_view caps : {std::string_view("HE"), kRussianCaps.view()}) {
    const auto [top, bottom] = InkRows(caps, size4, fonts);
    // Both rows count: ink from row 10 to row 33 is 24 rows.
    const int height = bottom - top + 1;
    EXPECT_TRUE(height >= 20 && height <= 28) << "expected 20..28 rows, got " << height;
    EXPECT_NEAR(top, 10, 1) << "the capitals' top should sit on the given row";
  }
  // The reported height must be exactly 24, while the drawn ink above is allowed some rows either
  // way.
  EXPECT_EQ(pc::TextHeight("H", size4, fonts), 24);
}

}  // namespace
