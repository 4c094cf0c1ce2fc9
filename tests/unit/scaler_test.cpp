// The scaler every output shows the screen through: even pixels at every
// output size, nearest-neighbour on request, flat colours kept exactly, only
// the rows that changed redone, the pixel layouts, and the period monitor's
// scan lines and glow.
#include "picture/scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pixel_widths.h"

namespace pc {
namespace {

struct Size {
  int w, h;
};

std::string Name(Size s) {
  return std::to_string(s.w) + "x" + std::to_string(s.h);
}

void Fill(RgbImage& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

RgbImage Flat(Size s, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbImage image;
  image.Resize(s.w, s.h);
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) Fill(image, x, y, r, g, b);
  }
  return image;
}

// White where x + y is even, black elsewhere.
RgbImage Checkerboard(Size s) {
  RgbImage image = Flat(s, 0, 0, 0);
  for (int y = 0; y < s.h; ++y) {
    for (int x = (y & 1); x < s.w; x += 2) Fill(image, x, y, 255, 255, 255);
  }
  return image;
}

struct Scaled {
  Size size;
  std::vector<std::uint8_t> rgb;
  int at(int x, int y, int c = 0) const {
    return rgb[(static_cast<std::size_t>(y) * size.w + x) * 3 + static_cast<std::size_t>(c)];
  }
};

Scaled Scale(const RgbImage& picture, Size out, PictureLook look = {}) {
  Scaler scaler(look, PixelLayout::kRgb24);
  scaler.SetOutputSize(out.w, out.h);
  scaler.Update(picture);
  return {out,
          std::vector<std::uint8_t>(scaler.pixels(), scaler.pixels() + scaler.stride() * out.h)};
}

bool Pure(int v) {
  return v == 0 || v == 255;
}

constexpr Size kModes[] = {{640, 350}, {640, 200}, {640, 480}, {720, 400}};
// The video, the window's default and scale 1..2, fullscreen on common
// displays, and sizes a resized window takes.
constexpr Size kOutputs[] = {{960, 720},  {640, 480}, {1280, 960},  {1440, 1080}, {1920, 1440},
                             {1000, 750}, {801, 601}, {2880, 2160}, {733, 550},   {1024, 768}};

TEST(Scaler, EveryCheckerboardPixelComesOutTheSameWidthAtEverySize) {
  for (const Size mode : kModes) {
    const RgbImage board = Checkerboard(mode);
    for (const Size out : kOutputs) {
      if (out.w < mode.w || out.h < mode.h) continue;
      const Scaled s = Scale(board, out);
      const std::string where = Name(mode) + " at " + Name(out);
      // Rows and columns that lie wholly inside one source row or column:
      // the first column and the first row always do.
      int rows = 0;
      for (int y = 0; y < out.h; ++y) {
        if (!Pure(s.at(0, y))) continue;
        std::vector<int> line(static_cast<std::size_t>(out.w));
        for (int x = 0; x < out.w; ++x) line[static_cast<std::size_t>(x)] = s.at(x, y);
        const std::vector<double> w = test::MeasureWidths(line);
        ASSERT_EQ(w.size(), static_cast<std::size_t>(mode.w))
            << where << " row " << y
            << ": expected a width per column, each edge softened over one pixel at most";
        const double expected = static_cast<double>(out.w) / mode.w;
        ASSERT_LT(std::abs(test::WorstWidthError(w, expected)), 0.02)
            << where << " row " << y << ": expected every column " << expected
            << " wide, one is off by " << test::WorstWidthError(w, expected);
        ++rows;
      }
      int columns = 0;
      for (int x = 0; x < out.w; ++x) {
        if (!Pure(s.at(x, 0))) continue;
        std::vector<int> line(static_cast<std::size_t>(out.h));
        for (int y = 0; y < out.h; ++y) line[static_cast<std::size_t>(y)] = s.at(x, y);
        const std::vector<double> w = test::MeasureWidths(line);
        ASSERT_EQ(w.size(), static_cast<std::size_t>(mode.h))
            << where << " column " << x
            << ": expected a height per row, each edge softened over one pixel at most";
        const double expected = static_cast<double>(out.h) / mode.h;
        ASSERT_LT(std::abs(test::WorstWidthError(w, expected)), 0.02)
            << where << " column " << x << ": expected every row " << expected
            << " high, one is off by " << test::WorstWidthError(w, expected);
        ++columns;
      }
      // Below twice the size, a source row need not hold a whole output row,
      // but some do.
      EXPECT_GT(rows, 0) << where;
      EXPECT_GT(columns, 0) << where;
    }
  }
}

TEST(Scaler, NearestKeepsHardPixelsOfWholeOrUnevenWidths) {
  const RgbImage board = Checkerboard({640, 350});
  const struct {
    Size out;
    double least, most;  // column widths
  } cases[] = {{{960, 720}, 1, 2}, {{1280, 700}, 2, 2}, {{1920, 1050}, 3, 3}};
  for (const auto& c : cases) {
    const Scaled s = Scale(board, c.out, {ScaleFilter::kNearest, false});
    std::vector<int> line(static_cast<std::size_t>(c.out.w));
    for (int x = 0; x < c.out.w; ++x) line[static_cast<std::size_t>(x)] = s.at(x, 0);
    const std::vector<double> w = test::MeasureWidths(line);
    ASSERT_EQ(w.size(), 640u) << Name(c.out);
    for (const double width : w) {
      ASSERT_TRUE(width == c.least || width == c.most)
          << Name(c.out) << ": expected columns " << c.least << " or " << c.most << " wide, got "
          << width;
    }
  }
  // At whole factors the even filter gives the very same hard pixels.
  EXPECT_EQ(Scale(board, {1280, 700}).rgb,
            Scale(board, {1280, 700}, {ScaleFilter::kNearest, false}).rgb);
}

TEST(Scaler, FlatColoursStayExactScalingUpOrDown) {
  const Size outs[] = {{960, 720}, {333, 250}, {160, 120}, {1001, 751}};
  for (const Size mode : kModes) {
    const RgbImage flat = Flat(mode, 0, 170, 85);
    for (const Size out : outs) {
      const Scaled s = Scale(flat, out);
      for (int i = 0; i < out.w * out.h; ++i) {
        const std::uint8_t* p = &s.rgb[static_cast<std::size_t>(i) * 3];
        ASSERT_TRUE(p[0] == 0 && p[1] == 170 && p[2] == 85)
            << Name(mode) << " at " << Name(out) << ", pixel " << i
            << ": expected (0, 170, 85), got (" << int(p[0]) << ", " << int(p[1]) << ", "
            << int(p[2]) << ")";
      }
    }
  }
}

TEST(Scaler, ScalingDownAveragesTheSourcePixels) {
  // The text mode squeezed into a small window: the mean brightness stays.
  const Scaled s = Scale(Checkerboard({720, 400}), {640, 480});
  double sum = 0;
  for (const std::uint8_t v : s.rgb) sum += v;
  EXPECT_NEAR(sum / static_cast<double>(s.rgb.size()), 127.5, 0.5);
}

TEST(Scaler, RedoesOnlyThePartThatShowsAChange) {
  const Size mode{640, 350};
  const Size out{960, 720};
  for (const bool monitor : {false, true}) {
    const PictureLook look{ScaleFilter::kEven, monitor};
    RgbImage picture = Checkerboard(mode);
    Scaler scaler(look, PixelLayout::kRgb24);
    scaler.SetOutputSize(out.w, out.h);
    EXPECT_EQ(scaler.Update(picture), (Region{0, 0, out.w, out.h})) << "the first picture";
    EXPECT_EQ(scaler.Update(picture), Region{}) << "the same picture again";
    // Two pixels: the part redone spans both. Source pixel p covers output
    // pixels p x 960 / 640 up to (p + 1) x 960 / 640, and likewise down; the
    // glow reaches a pixel further each way.
    Fill(picture, 7, 100, 1, 2, 3);
    Fill(picture, 300, 120, 1, 2, 3);
    const int spread = monitor ? 1 : 0;
    const int x = (7 - spread) * out.w / mode.w;
    const int right = ((300 + 1 + spread) * out.w + mode.w - 1) / mode.w;
    const int y = (100 - spread) * out.h / mode.h;
    const int bottom = ((120 + 1 + spread) * out.h + mode.h - 1) / mode.h;
    EXPECT_EQ(scaler.Update(picture), (Region{x, y, right - x, bottom - y}))
        << "two pixels changed" << (monitor ? ", with the glow" : "");
    // Row by row, only the columns that show each pixel.
    const int near_right = ((7 + 1 + spread) * out.w + mode.w - 1) / mode.w;
    const int far_left = (300 - spread) * out.w / mode.w;
    EXPECT_EQ(scaler.redone(y), (Span{x, near_right - 1})) << "the row of the first pixel";
    EXPECT_EQ(scaler.redone(bottom - 1), (Span{far_left, right - 1})) << "the row of the second";
    EXPECT_TRUE(scaler.redone((y + bottom) / 2).empty()) << "a row between them";
    EXPECT_TRUE(scaler.redone(0).empty()) << "a row far from both";
    EXPECT_EQ(Scaled({out, {scaler.pixels(), scaler.pixels() + scaler.stride() * out.h}}).rgb,
              Scale(picture, out, look).rgb)
        << "the part redone in place fits the picture scaled afresh";
    // A new output size: the picture held is scaled to it at once.
    scaler.SetOutputSize(800, 600);
    EXPECT_EQ(scaler.Update(picture), Region{}) << "the same picture at the new size";
    const Scaled whole = Scale(picture, {800, 600}, look);
    EXPECT_TRUE(std::memcmp(scaler.pixels(), whole.rgb.data(), whole.rgb.size()) == 0)
        << "the picture held, scaled to the new size";
    // A new look likewise.
    const PictureLook other{ScaleFilter::kNearest, !monitor};
    scaler.SetLook(other);
    EXPECT_EQ(scaler.Update(picture), Region{}) << "the same picture in the new look";
    const Scaled looked = Scale(picture, {800, 600}, other);
    EXPECT_TRUE(std::memcmp(scaler.pixels(), looked.rgb.data(), looked.rgb.size()) == 0)
        << "the picture held, in the new look";
    // Without an output size nothing is output, but the picture is kept.
    Scaler later(look, PixelLayout::kRgb24);
    EXPECT_EQ(later.Update(picture), Region{}) << "no output size yet";
    later.SetOutputSize(800, 600);
    EXPECT_TRUE(std::memcmp(later.pixels(), whole.rgb.data(), whole.rgb.size()) == 0)
        << "the picture kept is scaled once a size comes";
  }
}

TEST(Scaler, ChangesRedoneInPlaceGiveThePictureScaledAfresh) {
  // Blocks of random colours changed frame after frame, up and down, even
  // and nearest, with and without the look: the output must always be the
  // new picture's.
  const struct {
    Size mode, out;
    PictureLook look;
  } cases[] = {
      {{640, 350}, {960, 720}, {}},
      {{640, 200}, {1000, 750}, {ScaleFilter::kEven, true}},
      {{720, 400}, {640, 480}, {}},
      {{720, 400}, {333, 250}, {ScaleFilter::kEven, true}},
      {{640, 480}, {801, 601}, {ScaleFilter::kNearest, false}},
      {{640, 350}, {1440, 1080}, {ScaleFilter::kNearest, true}},
      {{720, 400}, {333, 250}, {ScaleFilter::kNearest, false}},  // columns no output shows
  };
  std::uint32_t seed = 12345;
  const auto next = [&seed](int below) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(below));
  };
  for (const auto& c : cases) {
    RgbImage picture = Checkerboard(c.mode);
    Scaler scaler(c.look, PixelLayout::kRgb24);
    scaler.SetOutputSize(c.out.w, c.out.h);
    scaler.Update(picture);
    for (int frame = 0; frame < 12; ++frame) {
      const int x0 = next(c.mode.w);
      const int y0 = next(c.mode.h);
      const int w = 1 + next(frame % 2 ? 40 : 2);
      const int h = 1 + next(20);
      const auto v = static_cast<std::uint8_t>(next(256));
      for (int y = y0; y < std::min(c.mode.h, y0 + h); ++y) {
        for (int x = x0; x < std::min(c.mode.w, x0 + w); ++x) Fill(picture, x, y, v, 255 - v, v);
      }
      scaler.Update(picture);
      const std::vector<std::uint8_t> got(scaler.pixels(),
                                          scaler.pixels() + scaler.stride() * c.out.h);
      ASSERT_TRUE(got == Scale(picture, c.out, c.look).rgb)
          << Name(c.mode) << " at " << Name(c.out) << ", frame " << frame;
    }
  }
}

TEST(Scaler, LaysPixelsOutAsEachOutputTakesThem) {
  RgbImage picture = Flat({640, 480}, 0, 0, 0);
  Fill(picture, 0, 0, 0x12, 0x34, 0x56);
  const Scaled rgb = Scale(picture, {640, 480});
  for (const PixelLayout layout : {PixelLayout::kXrgb32, PixelLayout::kRgba32}) {
    Scaler scaler({}, layout);
    scaler.SetOutputSize(640, 480);
    scaler.Update(picture);
    ASSERT_EQ(scaler.stride(), 640u * 4);
    const std::uint8_t* p = scaler.row(0);
    if (layout == PixelLayout::kXrgb32) {
      std::uint32_t word = 0;
      std::memcpy(&word, p, 4);
      EXPECT_EQ(word, 0x00123456u);
    } else {
      EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                (std::vector<int>{0x12, 0x34, 0x56, 255}));
    }
  }
  EXPECT_EQ((std::vector<int>{rgb.at(0, 0, 0), rgb.at(0, 0, 1), rgb.at(0, 0, 2)}),
            (std::vector<int>{0x12, 0x34, 0x56}));
}

// Mean brightness of each output row of a flat grey picture under the
// monitor's look.
std::vector<double> RowLight(Size mode, Size out) {
  const Scaled s = Scale(Flat(mode, 170, 170, 170), out, {ScaleFilter::kEven, true});
  std::vector<double> rows(static_cast<std::size_t>(out.h));
  for (int y = 0; y < out.h; ++y) rows[static_cast<std::size_t>(y)] = s.at(out.w / 2, y);
  return rows;
}

int DarkestRows(const std::vector<double>& rows) {
  int minima = 0;
  for (std::size_t y = 1; y + 1 < rows.size(); ++y) {
    minima += rows[y] < rows[y - 1] && rows[y] <= rows[y + 1];
  }
  return minima;
}

TEST(MonitorLook, ScanLinesForThe200And350LineModesOnly) {
  const struct {
    Size mode, out;
    int lines;  // dark gaps, within a couple
  } cases[] = {
      {{640, 350}, {1440, 1080}, 350},
      {{640, 200}, {1600, 1200}, 400},  // line-doubled: each row a pair of lines
      {{640, 480}, {1440, 1080}, 0},
      {{720, 400}, {1440, 1080}, 0},
      {{640, 350}, {853, 640}, 0},  // under two rows a line: none, rather than beating
  };
  for (const auto& c : cases) {
    const std::vector<double> rows = RowLight(c.mode, c.out);
    const int gaps = DarkestRows(rows);
    EXPECT_NEAR(gaps, c.lines, 2) << Name(c.mode) << " at " << Name(c.out);
    if (c.lines == 0) {
      for (const double v : rows) ASSERT_EQ(v, 170) << Name(c.mode) << " at " << Name(c.out);
    } else {
      const auto [darkest, brightest] = std::minmax_element(rows.begin(), rows.end());
      EXPECT_LT(*darkest, 136) << Name(c.mode) << ": expected dark gaps";
      EXPECT_GT(*brightest, 170) << Name(c.mode) << ": expected bright line centres";
    }
  }
}

TEST(MonitorLook, TwoHundredLineRowsComeInPairsOfScanLines) {
  // 1200 rows: each source row 6 output rows, two scan lines of 3.
  const std::vector<double> rows = RowLight({640, 200}, {1600, 1200});
  for (int r = 10; r < 20; ++r) {
    const std::vector<double> row(rows.begin() + r * 6, rows.begin() + r * 6 + 6);
    EXPECT_EQ(row[0], row[3]) << "source row " << r << ": its two lines alike";
    EXPECT_GT(row[1], row[0]) << "source row " << r << ": a line's centre brighter than its edge";
    EXPECT_EQ(row[1], row[4]) << "source row " << r;
  }
}

TEST(MonitorLook, GlowLightsTheNeighboursOfABrightPixelOnly) {
  // The 480-line mode has no scan lines: the glow alone.
  RgbImage picture = Flat({640, 480}, 0, 0, 170);
  Fill(picture, 100, 100, 255, 255, 255);
  const Scaled plain = Scale(picture, {640, 480});
  const Scaled glowing = Scale(picture, {640, 480}, {ScaleFilter::kEven, true});
  EXPECT_EQ(glowing.at(100, 100, 0), 255) << "the bright pixel itself";
  // Each channel rises by 96 / 256 of what its 3 x 3 blur (weights 1 2 1 by
  // 1 2 1, over 16) has above it: the white pixel weighs 2 beside it, 1 at a
  // corner.
  const struct {
    int x, y, red, blue;
  } lit[] = {{99, 100, 11, 173}, {101, 100, 11, 173}, {100, 99, 11, 173}, {101, 101, 5, 171}};
  for (const auto& c : lit) {
    EXPECT_EQ(glowing.at(c.x, c.y, 0), c.red) << "red next to it at " << c.x << "," << c.y;
    EXPECT_EQ(glowing.at(c.x, c.y, 2), c.blue) << "blue next to it at " << c.x << "," << c.y;
    EXPECT_EQ(plain.at(c.x, c.y, 2), 170) << "without the look at " << c.x << "," << c.y;
  }
  for (const auto& [x, y] : {std::pair{98, 100}, {100, 102}, {0, 0}, {300, 300}}) {
    EXPECT_EQ(glowing.at(x, y, 0), 0) << "away from it at " << x << "," << y;
    EXPECT_EQ(glowing.at(x, y, 2), 170) << "away from it at " << x << "," << y;
  }
}

TEST(PictureLook, ComesFromTheSettings) {
  const struct {
    const char* filter;   // nullptr: unset
    const char* monitor;  // nullptr: unset
    bool ok;
    PictureLook look;
  } cases[] = {
      {nullptr, nullptr, true, {ScaleFilter::kEven, false}},
      {"nearest", nullptr, true, {ScaleFilter::kNearest, false}},
      {"even", "1", true, {ScaleFilter::kEven, true}},
      {nullptr, "0", true, {ScaleFilter::kEven, false}},
      {"Nearest", nullptr, false, {}},
      {"linear", "1", false, {}},
  };
  for (const auto& c : cases) {
    const auto set = [](const char* name, const char* value) {
      value == nullptr ? unsetenv(name) : setenv(name, value, 1);
    };
    set("CARTOONS_FILTER", c.filter);
    set("CARTOONS_MONITOR", c.monitor);
    const Expected<PictureLook> look = ReadPictureLook();
    const std::string shown =
        std::string(c.filter ? c.filter : "unset") + "/" + (c.monitor ? c.monitor : "unset");
    ASSERT_EQ(static_cast<bool>(look), c.ok) << shown;
    if (c.ok) {
      EXPECT_TRUE(*look == c.look) << shown;
    } else {
      EXPECT_NE(look.error().message.find("CARTOONS_FILTER: unknown filter"), std::string::npos)
          << shown << ": got '" << look.error().message << "'";
    }
  }
  unsetenv("CARTOONS_FILTER");
  unsetenv("CARTOONS_MONITOR");
}

}  // namespace
}  // namespace pc
