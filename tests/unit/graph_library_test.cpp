// The graphics library over the card: start-up and its errors, the halt,
// pages, palette, settings that are rejected, blocks, and the run time's
// random numbers.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "machine_harness.h"
#include "pc/graph.h"
#include "pc/runtime.h"

namespace pc::testing {
namespace {

// Pixels are three bytes each in rows with no padding, so (10, 10) on a 640-wide image starts at
// byte (10 * 640 + 10) * 3 = 19230. The cast makes the product a size_t. Nothing checks the range:
// x and y must lie inside the image.
std::array<std::uint8_t, 3> PixelAt(const RgbImage& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 3;
  return {img.rgb[i], img.rgb[i + 1], img.rgb[i + 2]};
}

// The colours as the finished picture shows them, eight bits a channel: what colours 0, 9 and 15
// give with the palette as it stands after start-up.
constexpr std::array<std::uint8_t, 3> kBlack{0, 0, 0};
constexpr std::array<std::uint8_t, 3> kLightBlue{85, 85, 255};
constexpr std::array<std::uint8_t, 3> kWhite{255, 255, 255};

// Driver and mode are taken by value because InitGraph writes its choice back into its arguments.
// Reading GraphResult also resets it, so a later reading in a test speaks for that test's own
// calls. A failed ASSERT returns from Start only; the caller's drawing still goes on.
void Start(std::int16_t driver, std::int16_t mode) {
  InitGraph(driver, mode, CARTOONS_BIN_DIR);
  ASSERT_EQ(GraphResult(), grOk);
}

TEST(GraphStartup, ModesHaveTheirSizesAndPages) {
  struct Case {
    std::int16_t driver, mode;
    int w, h, pages;
  };
  // Sizes are in pixels. The Detect row must end up with the same size and page count as VGAHi.
  const Case cases[] = {{EGA, EGAHi, 640, 350, 2},
                        {VGA, VGALo, 640, 200, 4},
                        {VGA, VGAMed, 640, 350, 2},
                        {VGA, VGAHi, 640, 480, 1},
                        {Detect, 0, 640, 480, 1}};
  for (const Case& c : cases) {
    FakeRun run;
    std::int16_t max_x = 0, max_y = 0;
    RunOnMachine(run, [&] {
      // Fresh variables for each run, since the case is const and InitGraph needs arguments it can
      // change.
      std::int16_t driver = c.driver, mode = c.mode;
      InitGraph(driver, mode, CARTOONS_BIN_DIR);
      max_x = GetMaxX();
      max_y = GetMaxY();
    });
    // InitGraph's mode is the second event of the run; the one before it is not looked at. The
    // size is asserted because index 1 is read next.
    const auto modes = run.Events<ModeEvent>();
    ASSERT_EQ(modes.size(), 2u) << "driver " << c.driver << " mode " << c.mode;
    EXPECT_EQ(modes[1].w, c.w);
    EXPECT_EQ(modes[1].h, c.h);
    EXPECT_EQ(modes[1].pages, c.pages);
    // The largest coordinate is one less than the size: 640 columns run from 0 to 639.
    EXPECT_EQ(max_x, c.w - 1);
    EXPECT_EQ(max_y, c.h - 1);
  }
}

TEST(GraphStartup, DetectChoosesVgaHi) {
  FakeRun run;
  std::int16_t driver = Detect, mode = 0;
  // Both variables are captured by reference, so the values InitGraph puts in place of Detect and
  // 0 can be read after the run.
  RunOnMachine(run, [&] { InitGraph(driver, mode, CARTOONS_BIN_DIR); });
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHi);
}

// A directory `name` holding the built driver and font files, the one named
// `padded` with 200 KB of zeros after it: more than any real file of its kind.
std::filesystem::path PaddedCopies(const char* name, const char* padded) {
  namespace fs = std::filesystem;
  // The name is fixed, so the directory may still be there from an earlier run; create_directories
  // accepts that.
  const fs::path dir = fs::temp_directory_path() / name;
  fs::create_directories(dir);
  for (const char* file : {"vga16.drv", "triplex.fnt"}) {
    // Overwriting restores the real file first. Without it a second run would fail on the existing
    // copy, or go on adding zeros to a file already padded.
    fs::copy_file(fs::path(CARTOONS_BIN_DIR) / file, dir / file,
                  fs::copy_options::overwrite_existing);
  }
  // Append mode keeps the real contents in front, so the file is wrong in its length alone. The
  // temporary stream closes at the end of the statement, which puts the bytes on disk before
  // anyone reads them.
  std::ofstream(dir / padded, std::ios::binary | std::ios::app) << std::string(200 * 1024, '\0');
  return dir;
}

TEST(GraphStartup, MissingAndInvalidDriverFiles) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "pc-no-driver";
  const std::filesystem::path bad = std::filesystem::temp_directory_path() / "pc-bad-driver";
  std::filesystem::create_directories(empty);
  std::filesystem::create_directories(bad);
  std::ofstream(bad / "vga16.drv") << "not a driver at all";
  // A real driver file with more after it than any driver file holds.
  const std::filesystem::path oversized = PaddedCopies("pc-oversized-driver", "vga16.drv");
  struct Case {
    std::filesystem::path dir;
    std::int16_t code;
    std::string message;
  };
  // Too short and too long give the same code; only a file that is not there gives grFileNotFound.
  const Case cases[] = {{empty, grFileNotFound, "Device driver file not found (vga16.drv)"},
                        {bad, grInvalidDriver, "Invalid device driver file (vga16.drv)"},
                        {oversized, grInvalidDriver, "Invalid device driver file (vga16.drv)"}};
  for (const Case& c : cases) {
    FakeRun run;
    std::int16_t first = 0, second = 0;
    std::string message;
    // The working directory belongs to the whole process, so it is put back as soon as the run is
    // over, before the checks and the next case.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(c.dir);  // the fallback directory holds nothing either
    RunOnMachine(run, [&] {
      std::int16_t driver = VGA, mode = VGAHi;
      InitGraph(driver, mode, c.dir.string());
      // The first reading takes the code and clears it, so the message has to be made from the
      // saved value, not from a new reading.
      first = GraphResult();
      second = GraphResult();
      message = GraphErrorMsg(first);
    });
    std::filesystem::current_path(cwd);
    EXPECT_EQ(first, c.code);
    EXPECT_EQ(second, grOk) << "GraphResult resets on reading";
    EXPECT_EQ(message, c.message);
  }
}

TEST(GraphText, AFontFileLargerThanAnyFontIsAnInvalidFont) {
  // The driver beside the padded font is an intact copy. InitGraph therefore succeeds, and the
  // error can come only from loading the font.
  const std::filesystem::path dir = PaddedCopies("pc-oversized-font", "triplex.fnt");
  FakeRun run;
  std::int16_t started = 0, result = 0;
  RunOnMachine(run, [&] {
    std::int16_t driver = VGA, mode = VGAHi;
    InitGraph(driver, mode, dir.string());
    // Read before SetTextStyle, so that the second reading holds the font's result and not one
    // left from start-up.
    started = GraphResult();
    SetTextStyle(TriplexFont, HorizDir, 4);
    result = GraphResult();
  });
  EXPECT_EQ(started, grOk);
  EXPECT_EQ(result, grInvalidFont);
}

TEST(GraphStartup, ErrorMessagesByCode) {
  // The texts come without a machine running, file names included. A code with no text of its own,
  // such as -15 or 7, gets the general words with its number in brackets, while -11 has those
  // words as its own text and shows no number.
  const std::pair<std::int16_t, std::string> cases[] = {
      {0, "No error"},
      {-1, "Graphics not installed"},
      {-2, "Graphics hardware not detected"},
      {-3, "Device driver file not found (vga16.drv)"},
      {-4, "Invalid device driver file (vga16.drv)"},
      {-5, "Not enough memory to load driver"},
      {-6, "Out of memory in scan fill"},
      {-7, "Out of memory in flood fill"},
      {-8, "Font file not found (triplex.fnt)"},
      {-9, "Not enough memory to load font"},
      {-10, "Invalid graphics mode for selected driver"},
      {-11, "Graphics error"},
      {-12, "Graphics I/O error"},
      {-13, "Invalid font file (triplex.fnt)"},
      {-14, "Invalid font number"},
      {-18, "Invalid version"},
      {-15, "Graphics error (-15)"},
      {7, "Graphics error (7)"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(GraphErrorMsg(code), text) << code;
}

TEST(GraphHalt, DrawingWithoutAModeEndsTheProgram) {
  FakeRun run;
  bool went_on = false;
  RunOnMachine(run, [&] {
    // No InitGraph came before, so this call ends the program from inside and the next statement
    // is not reached.
    SetColor(7);
    went_on = true;
  });
  EXPECT_FALSE(went_on);
  EXPECT_EQ(run.exit_code, 1);
  // The text may arrive in several events, so they are joined before comparing.
  std::string console;
  for (const auto& e : run.Events<ConsoleEvent>()) console += e.text;
  EXPECT_EQ(console, "Graphics Error: Graphics not initialized (use InitGraph)\n");
}

TEST(GraphPalette, ColourNineShowsRegister57AndFollowsIt) {
  FakeRun run;
  RunOnMachine(run, [&] {
    Start(VGA, VGAMed);
    // Both pixels are drawn before the palette changes. The first must turn red afterwards,
    // because the screen holds colour numbers and looks up the levels when shown; colour 1 uses
    // another register and keeps its blue.
    PutPixel(10, 10, 9);
    PutPixel(11, 10, 1);
    SetRGBPalette(57, 63, 0, 0);
  });
  EXPECT_EQ(PixelAt(run.final_screen, 10, 10), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(PixelAt(run.final_screen, 11, 10), (std::array<std::uint8_t, 3>{0, 0, 170}));
  const auto palette = run.Events<PaletteEvent>();
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0].reg, 57);
}

TEST(GraphPalette, SixBitLevelsWidenToEightBitsRounded) {
  // Level v shows as v x 255 / 63 rounded: 50 gives 202 (bit replication
  // would give 203), and the standard levels 21, 42 and 63 give 85, 170, 255.
  struct Case {
    std::uint8_t level, shown;
  };
  // Only 50 tells rounding from bit replication. Levels 32 and 62 tell it from cutting off: 32 x
  // 255 / 63 is 129.52, shown as 130, and 62 gives 250.95, shown as 251.
  const Case cases[] = {{0, 0},    {1, 4},    {21, 85},  {25, 101}, {31, 125},
                        {32, 130}, {42, 170}, {50, 202}, {62, 251}, {63, 255}};
  for (const Case& c : cases) {
    FakeRun run;
    RunOnMachine(run, [&] {
      Start(VGA, VGAMed);
      PutPixel(10, 10, 9);
      SetRGBPalette(57, c.level, c.level, c.level);
    });
    const std::array<std::uint8_t, 3> expected{c.shown, c.shown, c.shown};
    // The casts to int are for the message: a uint8_t would be printed as a character.
    EXPECT_EQ(PixelAt(run.final_screen, 10, 10), expected)
        << "level " << int(c.level) << ": expected " << int(c.shown) << ", got "
        << int(PixelAt(run.final_screen, 10, 10)[0]);
  }
}

TEST(GraphPalette, BackgroundColourRecoloursZeroPixelsOnly) {
  FakeRun run;
  std::uint16_t bk = 0;
  RunOnMachine(run, [&] {
    Start(VGA, VGAMed);
    PutPixel(5, 5, 15);
    // Set after the pixel is drawn: the untouched pixel at (0, 0) holds colour 0 and changes at
    // once, while the 15 at (5, 5) stays white. GetBkColor gives back the colour number 9.
    SetBkColor(9);
    bk = GetBkColor();
  });
  EXPECT_EQ(bk, 9);
  EXPECT_EQ(PixelAt(run.final_screen, 0, 0), kLightBlue);
  EXPECT_EQ(PixelAt(run.final_screen, 5, 5), kWhite);
}

TEST(GraphPages, PageNumbersWrapAtThePageCount) {
  FakeRun run;
  RunOnMachine(run, [&] {
    Start(EGA, EGAHi);  // two pages
    SetActivePage(2);   // page 0, the one on view
    PutPixel(3, 3, 15);
    // Page 1 is drawn on but not put on view, so its pixel must be missing from the final screen.
    SetActivePage(1);
    PutPixel(4, 4, 15);
  });
  EXPECT_EQ(PixelAt(run.final_screen, 3, 3), kWhite);
  EXPECT_EQ(PixelAt(run.final_screen, 4, 4), kBlack);
}

TEST(GraphPages, VisualPageEventsNameTheWrappedPage) {
  FakeRun run;
  RunOnMachine(run, [&] {
    Start(VGA, VGALo);  // four pages
    SetActivePage(1);
    PutPixel(0, 0, 15);
    // 5 modulo 4 is 1, the page drawn on above. The event must carry the wrapped number, not the 5
    // that was asked for.
    SetVisualPage(5);
  });
  const auto pages = run.Events<VisualPageEvent>();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].page, 1);
  EXPECT_EQ(PixelAt(run.final_screen, 0, 0), kWhite);
}

TEST(GraphSettings, RejectedCallsKeepTheSettingsAndSetGrError) {
  FakeRun run;
  std::int16_t fill_result = 0, line_result = 0, justify_result = 0;
  RunOnMachine(run, [&] {
    Start(VGA, VGAHi);
    SetFillStyle(SolidFill, 14);
    // The pattern is refused and the colour with it: the bar below comes out in 14, not 15. Each
    // result is read right after its call, since reading clears it and the next grError then
    // belongs to the next call.
    SetFillStyle(18, 15);
    fill_result = GraphResult();
    Bar(0, 0, 3, 3);  // still solid yellow
    SetLineStyle(5, 0, 1);
    line_result = GraphResult();
    SetTextJustify(3, 0);
    justify_result = GraphResult();
    SetColor(15);
    Line(0, 10, 9, 10);  // still solid
  });
  EXPECT_EQ(fill_result, grError);
  EXPECT_EQ(line_result, grError);
  EXPECT_EQ(justify_result, grError);
  EXPECT_EQ(PixelAt(run.final_screen, 2, 2), (std::array<std::uint8_t, 3>{255, 255, 85}));
  // All ten pixels are checked because a dashed or dotted line would leave gaps between white
  // ones.
  for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelAt(run.final_screen, x, 10), kWhite) << x;
}

TEST(GraphSettings, ColourIsTakenModuloSixteen) {
  FakeRun run;
  RunOnMachine(run, [&] {
    Start(VGA, VGAHi);
    // 31 modulo 16 is 15, white; the 32 below becomes 0, black.
    SetColor(16 + 15);
    Line(0, 0, 0, 0);
    SetColor(32);
    Line(1, 0, 1, 0);
  });
  EXPECT_EQ(PixelAt(run.final_screen, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(run.final_screen, 1, 0), kBlack);
}

TEST(GraphShapes, CircleUsesTheModesAspectRatioAndSetAspectRatioOverrides) {
  FakeRun run;
  RunOnMachine(run, [&] {
    Start(VGA, VGAMed);  // 640 x 350: vertical radius 100 * 7292 / 10000 = 72
    SetColor(15);
    // 72.92 is cut to 72, so the top is at row 175 - 72 = 103. Row 101 must be black, which a
    // circle drawn with equal radii would also leave so; the white pixel at 103 settles the
    // height.
    Circle(320, 175, 100);
    // The ratio 1 to 4 replaces the mode's own for circles drawn from here on: 40 * 1 / 4 = 10
    // rows up and down, while the horizontal radius stays 40.
    SetAspectRatio(1, 4);
    Circle(100, 100, 40);  // vertical radius 10
  });
  EXPECT_EQ(PixelAt(run.final_screen, 320, 175 - 72), kWhite);
  EXPECT_EQ(PixelAt(run.final_screen, 320, 175 - 74), kBlack);
  EXPECT_EQ(PixelAt(run.final_screen, 100, 90), kWhite);
  EXPECT_EQ(PixelAt(run.final_screen, 100, 110), kWhite);
  EXPECT_EQ(PixelAt(run.final_screen, 140, 100), kWhite);
}

TEST(GraphBlocks, PutImageDrawsNothingPastTheRightEdgeOrLeftOrAboveTheScreen) {
  FakeRun run;
  RunOnMachine(run, [&] {
    Start(VGA, VGAHi);
    SetFillStyle(SolidFill, 15);
    Bar(0, 0, 9, 9);
    // The block is 10 x 10 pixels, as both corners count. Its white source lies at the top left,
    // clear of the points checked below.
    ImageBlock block = GetMem(ImageSize(0, 0, 9, 9));
    GetImage(0, 0, 9, 9, block);
    PutImage(630, 100, block, NormalPut);  // right edge at 639: drawn
    PutImage(631, 200, block, NormalPut);  // would end at 640: nothing
    PutImage(-1, 300, block, NormalPut);   // left of the screen: nothing
    PutImage(300, -1, block, NormalPut);   // above it: nothing
    // The rows would run from 475 to 484. Unlike the other edges, the bottom clips: rows 475 to
    // 479 are drawn, and the last of them is checked.
    PutImage(300, 475, block, NormalPut);  // bottom rows cut off
  });
  EXPECT_EQ(PixelAt(run.final_screen, 639, 109), kWhite);
  EXPECT_EQ(PixelAt(run.final_screen, 631, 200), kBlack);
  EXPECT_EQ(PixelAt(run.final_screen, 0, 300), kBlack);
  EXPECT_EQ(PixelAt(run.final_screen, 300, 0), kBlack);
  EXPECT_EQ(PixelAt(run.final_screen, 309, 479), kWhite);
}

TEST(GraphBlocks, GetImageNeedsABlockOfImageSizeBytesAndAtMost64K) {
  // A rectangle ImageSize cannot size (above 64 KB) is refused even where
  // the block is large enough: 65536 x 65536 pixels would take 4 GB.
  const struct {
    // The sizes in the rows fit 6 bytes plus four planes of whole bytes per row: 10 pixels need 2
    // bytes, so 6 + 4 * 2 * 10 = 86, and 128 x 1023 gives 6 + 4 * 16 * 1023 = 65478. That row
    // reaches below the 480 lines of the screen and is still accepted.
    const char* what;
    std::uint32_t capacity;
    std::int16_t x1, y1, x2, y2;
    std::int16_t result;
    int width;
  } cases[] = {
      {"a block one byte short", 85, 0, 0, 9, 9, grError, 0},
      {"a block of ImageSize bytes", 86, 0, 0, 9, 9, grOk, 10},
      {"128 x 1023 pixels, 65478 bytes", 0xFFFF, 0, 0, 127, 1022, grOk, 128},
      {"128 x 1024 pixels, 65542 bytes", 0xFFFFFFFF, 0, 0, 127, 1023, grError, 0},
      {"the whole 16-bit plane", 0xFFFFFFFF, -32768, -32768, 32767, 32767, grError, 0},
  };
  for (const auto& c : cases) {
    FakeRun run;
    std::int16_t result = 0;
    // No row expects -1, so a run that ends before the block is read shows up as a mismatch. A
    // refused GetImage leaves the width at 0.
    int width = -1;
    RunOnMachine(run, [&] {
      Start(VGA, VGAHi);
      ImageBlock block = GetMem(c.capacity);
      GetImage(c.x1, c.y1, c.x2, c.y2, block);
      result = GraphResult();
      width = block.width();
    });
    EXPECT_EQ(result, c.result) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
  }
}

TEST(RunTime, RandomFollowsTheLinearCongruentialGenerator) {
  FakeRun run;
  std::vector<int> drawn;
  RunOnMachine(run, [&] {
    // The order matters: each draw moves the generator on, so 86 is the third number of the run,
    // not the first for 100. Results stay below n, and the sequence repeats because every run
    // starts from the same state.
    for (std::uint16_t n : {9, 9, 100, 100, 100, 640}) drawn.push_back(Random(n));
  });
  EXPECT_EQ(drawn, (std::vector<int>{0, 0, 86, 20, 27, 429}));
}

}  // namespace
}  // namespace pc::testing
