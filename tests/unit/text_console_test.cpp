// The text window: clipping, wrapping, scrolling of the window alone, colours,
// control characters, the start screen, and code page 866 back to UTF-8.
#include "console/text_console.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/cp866.h"

namespace pc {
namespace {

using Cell = TextMemory::Cell;

// Characters of screen row `row` (1-based), columns first..last (1-based).
std::string ScreenText(const TextMemory& m, int row, int first, int last) {
  // Callers count from 1 as the window calls do, while TextMemory counts from 0 and takes the
  // column first.
  std::string s;
  for (int col = first; col <= last; ++col)
    s.push_back(static_cast<char>(m.at(col - 1, row - 1).ch));
  return s;
}

// Fills the whole screen with distinct marker cells, so that any stray write
// or scroll outside a window shows.
void FillMarkers(TextMemory& m) {
  for (int row = 0; row < TextMemory::kRows; ++row) {
    for (int col = 0; col < TextMemory::kCols; ++col) {
      // The characters run from '!' to 'z', so no marker is a blank. Within a row all 80 differ,
      // and the step of 7 per row makes a scroll by one row change every cell.
      m.Set(col, row, {static_cast<std::uint8_t>('!' + (row * 7 + col) % 90), 0x5A});
    }
  }
}

// The bounds are 1-based and inclusive, the same numbers as given to Window. The ASSERT leaves
// only this helper at the first changed cell, so one stray scroll does not flood the output and
// the test itself goes on.
void ExpectOutsideUntouched(const TextMemory& m, const TextMemory& before, int x1, int y1, int x2,
                            int y2) {
  for (int row = 1; row <= TextMemory::kRows; ++row) {
    for (int col = 1; col <= TextMemory::kCols; ++col) {
      if (col >= x1 && col <= x2 && row >= y1 && row <= y2) continue;
      ASSERT_EQ(m.at(col - 1, row - 1), before.at(col - 1, row - 1))
          << "cell outside the window changed at screen (" << col << ", " << row << ")";
    }
  }
}

class TextConsoleTest : public ::testing::Test {
 protected:
  // Declared before the console, which is built on it and writes into it; members are constructed
  // in this order.
  TextMemory memory;
  TextConsole console{memory};

  // WhereX and WhereY count from 1 within the window, unlike cursor_col and cursor_row, which
  // count from 0 on the screen.
  void ExpectCursor(int x, int y, const char* after = "") {
    EXPECT_EQ(console.WhereX(), x) << "cursor column in the window " << after;
    EXPECT_EQ(console.WhereY(), y) << "cursor row in the window " << after;
  }
};

TEST_F(TextConsoleTest, WindowHomesCursorAndGotoXYIsRelativeToIt) {
  console.GotoXY(40, 20);
  console.Window(21, 6, 54, 15);
  EXPECT_EQ(console.cursor_col(), 20);
  EXPECT_EQ(console.cursor_row(), 5);
  ExpectCursor(1, 1);
  // The window's last cell: 54 - 21 + 1 = 34 columns and 15 - 6 + 1 = 10 rows. On the screen that
  // is column 20 + 33 = 53 and row 5 + 9 = 14, counted from 0.
  console.GotoXY(34, 10);
  EXPECT_EQ(console.cursor_col(), 53);
  EXPECT_EQ(console.cursor_row(), 14);
  ExpectCursor(34, 10);
}

TEST_F(TextConsoleTest, InvalidWindowLeavesWindowAndCursor) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{0, 6, 54, 15},  {21, 0, 54, 15},  {21, 6, 81, 15}, {21, 6, 54, 26},
                        {55, 6, 54, 15}, {21, 16, 54, 15}, {-1, -1, 10, 10}};
  for (const Case& c : cases) {
    // Set again for each case, so that a window wrongly accepted in one case cannot affect the
    // next.
    console.Window(21, 6, 54, 15);
    console.GotoXY(3, 4);
    console.Window(c.x1, c.y1, c.x2, c.y2);
    SCOPED_TRACE(::testing::Message()
                 << "Window(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")");
    ExpectCursor(3, 4);
    // The relative position alone would not show a moved origin; going home and reading the screen
    // position does.
    console.GotoXY(1, 1);
    EXPECT_EQ(console.cursor_col(), 20) << "window's left edge moved";
    EXPECT_EQ(console.cursor_row(), 5) << "window's top edge moved";
  }
}

TEST_F(TextConsoleTest, WindowOfOneCellAndOfWholeScreenAreValid) {
  console.Window(80, 25, 80, 25);
  EXPECT_EQ(console.cursor_col(), 79);
  EXPECT_EQ(console.cursor_row(), 24);
  console.Window(1, 1, 80, 25);
  console.GotoXY(80, 25);
  ExpectCursor(80, 25);
}

TEST_F(TextConsoleTest, GotoXYOutsideWindowIsIgnored) {
  console.Window(21, 6, 54, 15);  // 34 x 10
  // Covers one step past each edge, and (80, 25), which is on the screen but not in the window.
  const int outside[][2] = {{0, 1}, {1, 0}, {35, 1}, {1, 11}, {35, 11}, {-3, 2}, {80, 25}};
  for (const auto& p : outside) {
    console.GotoXY(5, 6);
    console.GotoXY(p[0], p[1]);
    SCOPED_TRACE(::testing::Message() << "GotoXY(" << p[0] << ", " << p[1] << ")");
    ExpectCursor(5, 6);
  }
}

TEST_F(TextConsoleTest, TextColorAndBackgroundSetTheirBitsOnly) {
  struct Case {
    const char* name;
    std::uint8_t start;
    bool foreground;
    int value;
    std::uint8_t expected;
  };
  // The low four bits hold the text colour, the next three the background and the top bit the
  // blink. A colour of 16 or more asks for blinking: 21 is 16 + 5, so 0x17 keeps its background
  // 0x10, gains 0x80 and takes 5, giving 0x95. A background of 12 is cut to 12 & 7 = 4.
  const Case cases[] = {
      {"red", 0x17, true, 4, 0x14},
      {"white", 0x10, true, 15, 0x1F},
      {"21 is blinking magenta", 0x17, true, 21, 0x95},
      {"24 is blinking dark grey", 0x17, true, 24, 0x98},
      {"18 is blinking green", 0x47, true, 18, 0xC2},
      {"steady colour clears blink", 0x95, true, 3, 0x13},
      {"background blue", 0x07, false, 1, 0x17},
      {"background keeps blink and foreground", 0x98, false, 4, 0xC8},
      {"background takes low three bits", 0x07, false, 12, 0x47},
  };
  for (const Case& c : cases) {
    TextMemory m;
    TextConsole con(m);
    // Reach the start attribute through the public calls.
    con.TextBackground((c.start >> 4) & 7);
    // Blink has no call of its own and is set by adding 16 to the text colour; 0x95 is thus
    // reached with background 1 and colour 21.
    con.TextColor((c.start & 0x0F) | ((c.start & 0x80) ? 16 : 0));
    ASSERT_EQ(con.attribute(), c.start) << c.name << ": setting up the start attribute";
    if (c.foreground) {
      con.TextColor(c.value);
    } else {
      con.TextBackground(c.value);
    }
    EXPECT_EQ(con.attribute(), c.expected) << c.name << ": expected 0x" << std::hex
                                           << int{c.expected} << ", got 0x" << int{con.attribute()};
  }
}

TEST_F(TextConsoleTest, ClrScrBlanksWindowOnlyInCurrentColoursAndHomes) {
  FillMarkers(memory);
  const TextMemory before = memory;
  console.Window(25, 10, 30, 11);
  // Moves the cursor off the home position, so that the homing by ClrScr shows.
  console.GotoXY(3, 2);
  console.TextBackground(1);
  console.ClrScr();
  ExpectCursor(1, 1);
  for (int row = 10; row <= 11; ++row) {
    for (int col = 25; col <= 30; ++col) {
      EXPECT_EQ(memory.at(col - 1, row - 1), (Cell{' ', 0x17}))
          << "screen (" << col << ", " << row << ") not blank blue";
    }
  }
  ExpectOutsideUntouched(memory, before, 25, 10, 30, 11);
}

TEST_F(TextConsoleTest, WriteWrapsAtWindowRightEdgeAndStaysInside) {
  FillMarkers(memory);
  console.Window(11, 3, 15, 6);  // 5 x 4
  console.ClrScr();
  // Taken after the window is cleared; the cells outside still hold their markers.
  const TextMemory before = memory;
  console.TextColor(14);
  console.GotoXY(4, 1);
  // From column 4 of 5, "ab" ends the first row and "cdefg" fills the second. The wrap comes as
  // soon as the last column is written, without waiting for another character.
  console.Write("abcdefg");
  EXPECT_EQ(ScreenText(memory, 3, 11, 15), "   ab");
  EXPECT_EQ(ScreenText(memory, 4, 11, 15), "cdefg");
  EXPECT_EQ(memory.at(13, 2).attr, 0x0E) << "written cell colour";
  ExpectCursor(1, 3, "a full row moves the cursor to the next row");
  ExpectOutsideUntouched(memory, before, 11, 3, 15, 6);
}

TEST_F(TextConsoleTest, ScrollMovesWindowAloneAndBlanksBottomInCurrentColours) {
  FillMarkers(memory);
  console.Window(11, 3, 15, 5);  // 5 x 3
  console.TextBackground(2);
  console.ClrScr();
  // Fourteen characters leave just the last of the 15 cells free, so nothing has scrolled yet.
  console.Write("11111222223333");
  const TextMemory before = memory;
  console.TextBackground(4);
  console.TextColor(15);
  console.Write("3");  // fills the last cell: wraps below the window and scrolls
  EXPECT_EQ(ScreenText(memory, 3, 11, 15), "22222");
  EXPECT_EQ(ScreenText(memory, 4, 11, 15), "33333");
  EXPECT_EQ(ScreenText(memory, 5, 11, 15), "     ");
  EXPECT_EQ(memory.at(10, 3).attr, 0x27) << "moved cells keep their own colours";
  EXPECT_EQ(memory.at(14, 3).attr, 0x4F) << "the last written cell keeps its colour";
  for (int col = 11; col <= 15; ++col) {
    // The new row takes the colours set at the time of the scroll, 15 on 4, not the 0x27 of the
    // cleared window.
    EXPECT_EQ(memory.at(col - 1, 4).attr, 0x4F) << "new bottom row at column " << col;
  }
  ExpectCursor(1, 3);
  ExpectOutsideUntouched(memory, before, 11, 3, 15, 5);
}

TEST_F(TextConsoleTest, ClosingLineThatFillsTheBoxScrollsItOnce) {
  FillMarkers(memory);
  const TextMemory before = memory;
  console.Window(21, 6, 54, 15);
  console.TextBackground(1);
  console.ClrScr();
  console.TextColor(5);
  console.GotoXY(12, 6);
  console.Write("THE END");
  console.NewLine();
  console.TextColor(24);
  console.GotoXY(2, 9);
  const std::string line = "Thanks for watching. Press ENTER!";
  ASSERT_EQ(line.size(), 33u);
  // The 33 characters from column 2 end in column 34, the right edge, so the write already wraps
  // to row 10. The NewLine after it then leaves the last row, and that gives the single scroll.
  console.Write(line);
  console.NewLine();

  EXPECT_EQ(ScreenText(memory, 10, 32, 38), "THE END") << "THE END moves from box row 6 to 5";
  EXPECT_EQ(ScreenText(memory, 11, 21, 54), std::string(34, ' '));
  EXPECT_EQ(ScreenText(memory, 13, 22, 54), line) << "closing line moves from box row 9 to 8";
  // The line's first cell after the scroll: background 1 gives 0x10, and colour 24 = 16 + 8 gives
  // 0x80 and 8.
  EXPECT_EQ(memory.at(21, 12).attr, 0x98);
  EXPECT_EQ(ScreenText(memory, 15, 21, 54), std::string(34, ' '));
  EXPECT_EQ(memory.at(20, 14).attr, 0x98) << "bottom row blank in blinking dark grey on blue";
  ExpectCursor(1, 10);
  ExpectOutsideUntouched(memory, before, 21, 6, 54, 15);
}

TEST_F(TextConsoleTest, WriteWithoutLineEndLeavesCursorAfterText) {
  console.TextBackground(4);
  console.ClrScr();
  // Set after ClrScr, so the cleared cells keep 0x47 and only the text becomes 0xC2.
  console.TextColor(18);
  console.GotoXY(20, 12);
  // From column 20, 41 characters end in column 60, well short of the edge, so the cursor rests in
  // column 61 of the same row.
  const std::string text(41, 'x');
  console.Write(text);
  EXPECT_EQ(ScreenText(memory, 12, 20, 60), text);
  EXPECT_EQ(memory.at(19, 11).attr, 0xC2) << "blinking green on red";
  EXPECT_EQ(memory.at(60, 11), (Cell{' ', 0x47})) << "cell after the text";
  ExpectCursor(61, 12);
}

TEST_F(TextConsoleTest, ControlCharacters) {
  console.Window(11, 3, 20, 6);
  console.GotoXY(5, 2);
  console.Write("ab\r");
  ExpectCursor(1, 2, "carriage return");
  // The cursor is already in column 1, so the backspace does nothing and X lands there; the "ab"
  // written before stays in columns 5 and 6.
  console.Write("\bX");
  EXPECT_EQ(ScreenText(memory, 4, 11, 17), "X   ab ") << "backspace stops at the left edge";
  console.Write("\n");
  ExpectCursor(2, 3, "line feed keeps the column");
  console.Write("\b\b\x07");
  ExpectCursor(1, 3, "backspace twice from column 2, bell moves nothing");
  EXPECT_EQ(ScreenText(memory, 5, 11, 20), std::string(10, ' ')) << "bell shows nothing";
  console.GotoXY(3, 4);
  console.Write("\n");
  // The row with "ab" was the second of the window and is now the first; the cursor keeps both its
  // column and the last row.
  EXPECT_EQ(ScreenText(memory, 3, 11, 20), "X   ab    ") << "line feed on the last row scrolls";
  ExpectCursor(3, 4);
}

TEST_F(TextConsoleTest, StartScreenShowsPromptWithProgramName) {
  FillMarkers(memory);
  console.ShowStartScreen("river");
  const std::string prompt = "C:\\CARTOONS>RIVER";
  EXPECT_EQ(ScreenText(memory, 1, 1, 17), prompt);
  for (int row = 1; row <= TextMemory::kRows; ++row) {
    // The prompt takes 17 columns of the first row, so the check for default cells starts at 18
    // there and at 1 elsewhere.
    for (int col = row == 1 ? 18 : 1; col <= TextMemory::kCols; ++col) {
      ASSERT_EQ(memory.at(col - 1, row - 1), Cell{}) << "screen (" << col << ", " << row << ")";
    }
  }
  EXPECT_EQ(memory.at(0, 0).attr, 0x07);
  EXPECT_EQ(console.cursor_col(), 0);
  EXPECT_EQ(console.cursor_row(), 1);
}

TEST_F(TextConsoleTest, AfterModeSetCursorAtScreenCornerWindowAndColoursKept) {
  console.Window(21, 6, 54, 15);
  console.TextColor(3);
  console.TextBackground(1);
  console.GotoXY(4, 4);
  console.AfterModeSet();
  // The corner lies outside the window that is still in force, so the kept window shows only once
  // GotoXY is used again.
  EXPECT_EQ(console.cursor_col(), 0);
  EXPECT_EQ(console.cursor_row(), 0);
  EXPECT_EQ(console.attribute(), 0x13);
  console.GotoXY(1, 1);
  EXPECT_EQ(console.cursor_col(), 20) << "window kept";
  EXPECT_EQ(console.cursor_row(), 5);
}

TEST(Cp866ToUtf8Test, ConvertsBothHalves) {
  struct Case {
    // Holds its own copy, because the views in the table come from temporary Cp866 objects that
    // are gone once the table is built.
    std::string cp866;
    std::string utf8;
  };
  const Case cases[] = {
      {std::string(pc::Cp866("Пасмурново").view()), "Пасмурново"},
      {std::string(pc::Cp866("ЁёЯяр№ ░─█").view()), "ЁёЯяр№ ░─█"},
      {"THE END\r\n\t", "THE END\r\n\t"},
      {std::string("\0\x7f", 2), std::string("\0\x7f", 2)},
      {"\xFF", "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp866ToUtf8(c.cp866), c.utf8);
  }
  // Checks the encoder against fixed bytes, since a fault mirrored in both directions would go
  // unseen in the round trips above.
  EXPECT_EQ(pc::Cp866("Пасмурново").view(), "\x8F\xA0\xE1\xAC\xE3\xE0\xAD\xAE\xA2\xAE");
}

}  // namespace
}  // namespace pc
