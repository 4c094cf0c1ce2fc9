// make_triplex <Hershey font directory> <output font file>
//
// Builds the stroked triplex font of code page 866: ASCII 0x20..0x7E from the
// triplex Roman Hershey font, and the Russian letters from the two Cyrillic
// Hershey fonts, which keep their letters at Latin positions in different
// layouts. Coordinates are moved so that x starts at the glyph's left bound
// and y starts at the top of the capitals; the capitals of all three fonts
// share one height and baseline, which is checked.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "fonts/stroke_font.h"
#include "hershey_font.h"

namespace {

using fonts::HersheyGlyph;
using fonts::HersheyPoint;
using Font = std::vector<HersheyGlyph>;

// Both Cyrillic files start at the space, like the Latin one.
const HersheyGlyph& At(const Font& font, char latin, const char* name) {
  const auto index = static_cast<std::size_t>(latin - ' ');
  if (index >= font.size()) throw std::runtime_error(std::string(name) + " has too few glyphs");
  return font[index];
}

// Where each Russian letter lives: `layout` 0 is cyrillic.jhf (a phonetic
// layout), 1 is cyrilc_1.jhf (alphabetical, no letters after Щ).
struct LetterSource {
  const char* letter;  // for messages and for the reader of this table
  std::uint8_t cp866;
  int layout;
  char latin;
};

constexpr LetterSource kLetters[] = {
    {"А", 0x80, 0, 'A'}, {"Б", 0x81, 0, 'B'}, {"В", 0x82, 0, 'V'}, {"Г", 0x83, 0, 'G'},
    {"Д", 0x84, 0, 'D'}, {"Е", 0x85, 0, '['}, {"Ж", 0x86, 0, 'H'}, {"З", 0x87, 0, 'Z'},
    {"И", 0x88, 0, 'I'}, {"Й", 0x89, 1, 'J'}, {"К", 0x8A, 0, 'K'}, {"Л", 0x8B, 0, 'L'},
    {"М", 0x8C, 0, 'M'}, {"Н", 0x8D, 0, 'N'}, {"О", 0x8E, 0, 'O'}, {"П", 0x8F, 0, 'P'},
    {"Р", 0x90, 0, 'R'}, {"С", 0x91, 0, 'S'}, {"Т", 0x92, 0, 'T'}, {"У", 0x93, 0, 'Y'},
    {"Ф", 0x94, 0, 'F'}, {"Х", 0x95, 0, 'X'}, {"Ц", 0x96, 0, '`'}, {"Ч", 0x97, 0, 'J'},
    {"Ш", 0x98, 0, 'Q'}, {"Щ", 0x99, 0, 'W'}, {"Ъ", 0x9A, 0, ']'}, {"Ы", 0x9B, 0, '$'},
    {"Ь", 0x9C, 0, '_'}, {"Э", 0x9D, 0, 'C'}, {"Ю", 0x9E, 0, 'U'}, {"Я", 0x9F, 0, '^'},
    {"а", 0xA0, 0, 'a'}, {"б", 0xA1, 0, 'b'}, {"в", 0xA2, 0, 'v'}, {"г", 0xA3, 0, 'g'},
    {"д", 0xA4, 0, 'd'}, {"е", 0xA5, 0, '{'}, {"ж", 0xA6, 0, 'h'}, {"з", 0xA7, 0, 'z'},
    {"и", 0xA8, 0, 'i'}, {"й", 0xA9, 0, 'e'}, {"к", 0xAA, 0, 'k'}, {"л", 0xAB, 0, 'l'},
    {"м", 0xAC, 0, 'm'}, {"н", 0xAD, 0, 'n'}, {"о", 0xAE, 0, 'o'}, {"п", 0xAF, 0, 'p'},
    {"р", 0xE0, 0, 'r'}, {"с", 0xE1, 0, 's'}, {"т", 0xE2, 0, 't'}, {"у", 0xE3, 0, 'y'},
    {"ф", 0xE4, 0, 'f'}, {"х", 0xE5, 0, 'x'}, {"ц", 0xE6, 0, '%'}, {"ч", 0xE7, 0, 'j'},
    {"ш", 0xE8, 0, 'q'}, {"щ", 0xE9, 0, 'w'}, {"ъ", 0xEA, 0, '|'}, {"ы", 0xEB, 0, '&'},
    {"ь", 0xEC, 0, '~'}, {"ю", 0xEE, 0, 'u'}, {"я", 0xEF, 0, '}'},
};

// э: neither font has it in small size (cyrillic.jhf repeats the capital at
// 'c'), so it is с mirrored, with its bar across the middle of the x-height.
constexpr std::uint8_t kSmallE = 0xED;
constexpr std::uint8_t kSmallEs = 0xE1;
constexpr HersheyPoint kSmallEBar[] = {{-3, 2}, {5, 2}};

// Ё and ё: Е and е with two dots above, centred on `x` at height `y`
// (Hershey units: the capitals span -12..9, the small letters -5..9).
struct DottedLetter {
  std::uint8_t cp866;
  std::uint8_t base;
  int x;
  int y;
};
constexpr DottedLetter kDotted[] = {{0xF0, 0x85, 0, -15}, {0xF1, 0xA5, 0, -8}};
constexpr int kDotSpacing = 4;

HersheyGlyph WithDots(HersheyGlyph g, int x, int y) {
  for (int dx : {-kDotSpacing, kDotSpacing}) {
    const int cx = x + dx;
    g.strokes.push_back({{cx, y - 1}, {cx - 1, y}, {cx, y + 1}, {cx + 1, y}, {cx, y - 1}});
  }
  return g;
}

HersheyGlyph Mirrored(HersheyGlyph g) {
  for (auto& stroke : g.strokes) {
    for (HersheyPoint& p : stroke) p.x = g.left + g.right - p.x;
  }
  return g;
}

// Bounds that hold no width (triplex J has them) are rebuilt from the ink,
// with the side bearing of the neighbouring letters.
constexpr int kSideBearing = 2;
HersheyGlyph WithSaneBounds(HersheyGlyph g) {
  if (g.right > g.left || g.strokes.empty()) return g;
  int ink_left = 1000;
  int ink_right = -1000;
  for (const auto& stroke : g.strokes) {
    for (const HersheyPoint& p : stroke) {
      ink_left = std::min(ink_left, p.x);
      ink_right = std::max(ink_right, p.x);
    }
  }
  g.left = std::min(g.left, ink_left - kSideBearing);
  g.right = ink_right + kSideBearing;
  return g;
}

// The top and bottom of a capital, for lining the fonts up.
std::pair<int, int> CapitalSpan(const HersheyGlyph& g) {
  int top = 1000;
  int bottom = -1000;
  for (const auto& stroke : g.strokes) {
    for (const HersheyPoint& p : stroke) {
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  return {top, bottom};
}

const LetterSource* FindLetter(std::uint8_t cp866) {
  return std::find_if(std::begin(kLetters), std::end(kLetters),
                      [&](const LetterSource& l) { return l.cp866 == cp866; });
}

std::int8_t FontUnit(int v) {
  if (v < -128 || v > 127) throw std::runtime_error("a coordinate outside the font's range");
  return static_cast<std::int8_t>(v);
}

pc::StrokeGlyph Convert(const HersheyGlyph& source, int cap_top) {
  const HersheyGlyph g = WithSaneBounds(source);
  pc::StrokeGlyph out;
  const int advance = g.right - g.left;
  if (advance < 0 || advance > 255) throw std::runtime_error("a glyph with a bad width");
  out.advance = static_cast<std::uint8_t>(advance);
  for (const auto& stroke : g.strokes) {
    auto& s = out.strokes.emplace_back();
    for (const HersheyPoint& p : stroke) {
      s.push_back({FontUnit(p.x - g.left), FontUnit(p.y - cap_top)});
    }
  }
  return out;
}

pc::StrokeFont BuildFont(const std::string& dir) {
  const Font latin = fonts::ReadHersheyFont(dir + "/rowmant.jhf");
  const Font layouts[2] = {fonts::ReadHersheyFont(dir + "/cyrillic.jhf"),
                           fonts::ReadHersheyFont(dir + "/cyrilc_1.jhf")};
  const auto [cap_top, baseline] = CapitalSpan(At(latin, 'H', "rowmant.jhf"));
  // Н is at 'N' in both Cyrillic layouts.
  for (const Font& cyrillic : layouts) {
    if (CapitalSpan(At(cyrillic, 'N', "a Cyrillic font")) != std::pair{cap_top, baseline}) {
      throw std::runtime_error("the Cyrillic capitals do not line up with the Latin ones");
    }
  }

  pc::StrokeFont font;
  font.cap_height = baseline - cap_top;
  for (int c = 0x20; c <= 0x7E; ++c) {
    font.glyphs[c] = Convert(At(latin, static_cast<char>(c), "rowmant.jhf"), cap_top);
  }
  for (const LetterSource& l : kLetters) {
    font.glyphs[l.cp866] = Convert(At(layouts[l.layout], l.latin, l.letter), cap_top);
  }
  for (const DottedLetter& d : kDotted) {
    const LetterSource* base = FindLetter(d.base);
    const HersheyGlyph& g = At(layouts[base->layout], base->latin, base->letter);
    font.glyphs[d.cp866] = Convert(WithDots(g, d.x, d.y), cap_top);
  }
  const LetterSource* es = FindLetter(kSmallEs);
  HersheyGlyph small_e = Mirrored(At(layouts[es->layout], es->latin, es->letter));
  small_e.strokes.emplace_back(std::begin(kSmallEBar), std::end(kSmallEBar));
  font.glyphs[kSmallE] = Convert(small_e, cap_top);
  font.glyphs[0xFF] = font.glyphs[' '];  // the no-break space

  int lowest = 0;
  for (const auto& g : font.glyphs) {
    for (const auto& stroke : g.strokes) {
      for (const auto& p : stroke) lowest = std::max(lowest, static_cast<int>(p.y));
    }
  }
  font.descent = std::max(0, lowest - font.cap_height);
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_triplex <Hershey font directory> <output font file>\n");
    return 2;
  }
  try {
    const auto bytes = pc::EncodeStrokeFont(BuildFont(argv[1]));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_triplex: %s\n", e.what());
    return 1;
  }
  return 0;
}
