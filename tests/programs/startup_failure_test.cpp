// Every cartoon whose graphics cannot start, for want of a driver file or
// with a file that is not a driver: what it says, how it waits and ends, what
// its text screen shows, and that nothing was drawn or sounded. One row per
// cartoon, each run with both faults under the instant profile.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"
#include "recording.h"
#include "text_cells.h"

namespace {

namespace fs = std::filesystem;

// The two ways graphics start-up fails for want of a driver: no driver file
// in the driver directory, or one that is not a driver file. `message` is
// what GraphErrorMsg says of it.
struct DriverFault {
  const char* name;
  bool file_present;
  const char* message;
};
constexpr DriverFault kDriverFaults[] = {
    {"missing driver", false, "Device driver file not found (vga16.drv)"},
    {"invalid driver", true, "Invalid device driver file (vga16.drv)"},
};

// A fresh driver directory with the fault, for CARTOONS_DRIVER_DIR; the
// stroked font file is there beside an invalid driver.
std::string FaultyDriverDir(const DriverFault& fault) {
  const std::string dir = MakeTempDir("drivers");
  if (fault.file_present) {
    std::ofstream(dir + "/vga16.drv") << "this is not a driver file\n";
    fs::copy_file(CARTOONS_BIN_DIR "/triplex.fnt", dir + "/triplex.fnt");
  }
  return dir;
}

// Text cells col .. col + n - 1 of `row`: how many of them show `ink`, and,
// where `paper` is given, the colour behind the first.
struct Cells {
  int col, row, n;
  Rgb ink;
  int count;
  const char* what;
  std::optional<Rgb> paper = std::nullopt;
};

struct StartupFailure {
  const char* program;
  const char* keys = nullptr;         // a key script, where one is needed
  std::string out;                    // the console output; {cause} is the fault's message
  int waits = 0;                      // blocking waits; the end comes 1 s after the last
  long long exit_us = 0;              // when the program ends
  const char* picture = "final.png";  // the text screen `cells` look at
  std::vector<Cells> cells = {};
};

const std::string kNotInitialized = "Graphics Error: Graphics not initialized (use InitGraph)\n";

const StartupFailure kFailures[] = {
    {.program = "villages", .out = "{cause}\n"},
    {.program = "tank", .out = "{cause}\n"},
    {.program = "tower", .out = "{cause}\n"},
    // The cause, then the empty line read by the wait for Enter.
    {.program = "spaceship",
     .out = "Program aborted cause: {cause}\n\n",
     .waits = 1,
     .exit_us = 1000000},
    {.program = "swan", .out = "Graph Error!\n"},
    // The library halts at the first drawing call: its line at the top of
    // the cleared screen, the prompt above it gone.
    {.program = "trafficlight",
     .out = kNotInitialized,
     .cells = {{1, 1, 1, kLightGray, 1, "\"G\" in the top-left cell"},
               {56, 1, 1, kLightGray, 1, "\")\" in column 56"},
               {57, 1, 24, kLightGray, 0, "nothing after the line"},
               {2, 2, 79, kLightGray, 0, "row 2 empty"}}},
    {.program = "bun",
     .out = kNotInitialized,
     .cells = {{1, 1, 56, kLightGray, 50, "the line's 50 letters at the top left"}}},
    {.program = "cloudnight", .out = kNotInitialized},
    {.program = "cloudsun", .out = kNotInitialized},
    // It would run on until a key; the halt comes first.
    {.program = "spinstar", .keys = "1s:Space", .out = kNotInitialized},
    {.program = "colorramp", .out = ""},
    // Two lines, the line input echoing the space before its line end, then
    // after Enter the library's halt; below the prompt line the start-up
    // left, each line with its leading blank, in the console's colours.
    {.program = "aquarium",
     .keys = "wait:Space,wait:Enter",
     .out = " Ошибка инициализации графики \n"
            " Нажмите <ENTER> \n"
            " \n" +
            kNotInitialized,
     .waits = 2,
     .exit_us = 2000000,
     .picture = "wait-1.png",
     .cells = {{1, 2, 1, kLightGray, 0, "the first line's leading blank"},
               {2, 2, 28, kLightGray, 26, "26 letters and two spaces"},
               {30, 2, 1, kLightGray, 0, "after the first line"},
               {1, 3, 1, kLightGray, 0, "the second line's leading blank"},
               {2, 3, 15, kLightGray, 14, "14 characters and a space"},
               {17, 3, 1, kLightGray, 0, "after the second line"}}},
    // The titles, then at the graphics part the library's line in the box:
    // from its top-left cell, in cyan on blue like the title, wrapping at
    // the box's right edge; no closing text.
    {.program = "river",
     .out = "Творческое объединение\n"
            "\"Зимняя прорубь\"\n"
            "ПРЕДСТАВЛЯЕТ:\n"
            "Мультфильм ужасов\n"
            "ТУМАНОРЬ\n" +
            kNotInitialized,
     .exit_us = 220000000,
     .cells = {{21, 6, 1, kCyan, 1, "\"G\" at (21,6)", kBlue},
               {21, 7, 1, kCyan, 1, "the wrapped rest at (21,7)"},
               {55, 6, 26, kCyan, 0, "nothing right of the box"}}},
};

std::string Expected(std::string out, const DriverFault& fault) {
  const std::string cause = "{cause}";
  if (const std::size_t at = out.find(cause); at != std::string::npos) {
    out.replace(at, cause.size(), fault.message);
  }
  return out;
}

void ExpectCells(const Png& png, const std::vector<Cells>& cells) {
  ASSERT_EQ(png.width, 720) << "expected the text screen";
  for (const Cells& c : cells) {
    EXPECT_EQ(CellsHolding(png, c.col, c.row, c.n, c.ink), c.count)
        << c.what << ": cells " << c.col << ".." << c.col + c.n - 1 << " of row " << c.row
        << " holding " << Show(c.ink);
    if (c.paper) {
      EXPECT_EQ(Show(CellBackground(png, c.col, c.row)), Show(*c.paper)) << c.what;
    }
  }
}

TEST(StartupFailure, EachCartoonSaysSoDrawsAndSoundsNothingAndExitsWithOne) {
  for (const StartupFailure& row : kFailures) {
    for (const DriverFault& fault : kDriverFaults) {
      SCOPED_TRACE(std::string(row.program) + ", " + fault.name);
      std::vector<std::string> args = {"--profile", "instant"};
      if (row.keys != nullptr) args.insert(args.end(), {"--keys", row.keys});
      const Recording r =
          Record(row.program, args, {{"CARTOONS_DRIVER_DIR", FaultyDriverDir(fault)}});
      EXPECT_EQ(r.exit_code, 1);
      EXPECT_EQ(r.out, Expected(row.out, fault));

      std::string console;
      for (const auto& text : r.trace.Of<ev::Console>()) console += text.text;
      EXPECT_EQ(console, r.out) << "expected the trace to hold what was printed";
      const auto modes = r.trace.Of<ev::Mode>();
      ASSERT_EQ(modes.size(), 1u) << "expected no graphics mode";
      EXPECT_TRUE(modes[0].text) << "expected the text screen only, got " << modes[0].line;
      for (const TraceEvent& e : r.trace.events()) {
        EXPECT_FALSE(e.Is<ev::VisualPage>() || e.Is<ev::Palette>() || e.Is<ev::BkColor>() ||
                     e.Is<ev::Sound>())
            << "expected nothing drawn or sounded, got " << e.line;
      }

      const auto waits = r.trace.Of<ev::Wait>();
      EXPECT_EQ(waits.size(), static_cast<std::size_t>(row.waits)) << "blocking waits";
      const auto exits = r.trace.Of<ev::Exit>();
      ASSERT_EQ(exits.size(), 1u);
      EXPECT_EQ(exits[0].code, 1);
      EXPECT_EQ(exits[0].t_us, row.exit_us) << "the end";
      if (!waits.empty()) {
        EXPECT_EQ(exits[0].t_us, waits.back().t_us + 1000000)
            << "expected the end on the key answering the last wait";
      }
      if (!row.cells.empty()) ExpectCells(ReadPng(r.dir + "/" + row.picture), row.cells);
    }
  }
}

}  // namespace
