// The subtitle tables: every cartoon's parses, with an English line for each
// entry; a table the format does not allow is refused naming its line; and
// the watch over the text screen and the speaker tells when the table's
// texts and sounds come and go.
#include "subtitles/subtitle_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/text_console.h"
#include "machine/subtitle_watch.h"
#include "pc/cp866.h"
#include "subtitles/cartoon_subtitles.h"
#include "video/text_memory.h"

namespace {

using pc::ParseSubtitleTable;

// The console takes code page 866 while this source is UTF-8, so the texts are converted at
// compile time.
constexpr auto kYes = pc::Cp866("Да?");
constexpr auto kNo = pc::Cp866("Нет");
// The table's text without its question mark, to show that a part of it does not match.
constexpr auto kPart = pc::Cp866("Да");

TEST(SubtitleTable, EveryCartoonHasItsTableBuiltIn) {
  // The build parsed them; a table that does not parse stops it.
  EXPECT_EQ(pc::BuiltInTables().size(), 13u) << "one table beside each cartoon";
  const pc::SubtitleTable& tower = pc::SubtitlesOf("tower");
  ASSERT_EQ(tower.texts.size(), 2u);
  EXPECT_EQ(tower.texts[0].original, "Хочешь увидеть это еще раз? Y/N?");
  ASSERT_EQ(tower.sounds.size(), 2u);
  EXPECT_EQ(tower.sounds[0].russian, "[свист, падающий вниз]");
  // Comparing addresses shows that a second call gives the same table, not an equal copy.
  EXPECT_EQ(&pc::SubtitlesOf("tower"), &tower) << "made once";
  EXPECT_TRUE(pc::SubtitlesOf("no such cartoon").empty());
}

// The input also has a comment, a blank line and one line ending in CR LF, none of which may leave
// a mark on the entries.
TEST(SubtitleTable, ReadsTextsAndSoundsWithTheirEscapes) {
  const pc::Expected<pc::SubtitleTable> table = ParseSubtitleTable(
      "# a comment\n"
      "text \"\\\"Булочка\\\" \\\\ \"\n"
      "en   \"The Little Bun\"\r\n"
      "\n"
      "sound 530..989 2\n"
      "ru \"[свист]\"\n"
      "en \"[a whistle]\"\n"
      "note \"It whistles.\"\n");
  ASSERT_TRUE(table) << table.error().message;
  ASSERT_EQ(table->texts.size(), 1u);
  // The escaped quotes and backslash are undone, and the space before the closing quote is kept as
  // part of the text.
  EXPECT_EQ(table->texts[0].original, "\"Булочка\" \\ ");
  EXPECT_EQ(table->texts[0].english, "The Little Bun");
  // FindText gives the index of the entry, or -1 for no match; the lookup takes the text with its
  // escapes already undone.
  EXPECT_EQ(table->FindText("\"Булочка\" \\ "), 0);
  EXPECT_EQ(table->FindText("\"Булочка\""), -1) << "the whole string, not a part";
  ASSERT_EQ(table->sounds.size(), 1u);
  EXPECT_EQ(table->sounds[0].from_hz, 530);
  EXPECT_EQ(table->sounds[0].to_hz, 989);
  EXPECT_EQ(table->sounds[0].stops, 2);
  EXPECT_EQ(table->sounds[0].russian, "[свист]");
  EXPECT_EQ(table->note, "It whistles.");
}

TEST(SubtitleTable, RefusesWhatTheFormatDoesNotAllowNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"text \"a\"\n", "line 1: the text has no en line"},
      {"text \"a\"\ntext \"b\"\nen \"B\"\n", "line 1: the text has no en line"},
      {"en \"a\"\n", "line 1: en comes before any text or sound"},
      {"text \"a\"\nen \"A\"\nru \"Б\"\n", "line 3: a text's second language is its original"},
      {"text \"a\"\nen \"A\"\nen \"B\"\n", "line 3: a second en line for one entry"},
      {"text \"a\nen \"A\"\n", "line 1: text needs a string in quotes"},
      {"text \"a\\n\"\n", "line 1: text needs a string in quotes"},
      {"text \"\"\n", "line 1: text needs a string in quotes"},
      {"text \"a\" b\nen \"A\"\n", "line 1: more on the line than text takes"},
      {"text \"a\"\nen \"A\"\ntext \"a\"\nen \"A\"\n", "line 3: the text \"a\" is given twice"},
      {"sound 900..100 1\n", "line 1: sound needs a range of hertz, FROM..TO"},
      {"sound 100 1\n", "line 1: sound needs a range of hertz, FROM..TO"},
      {"sound 100..200 0\n", "line 1: sound needs the number of stops it lasts, 1 or more"},
      {"sound 100..200 1\nen \"[a]\"\n", "line 1: the sound needs an en and a ru line"},
      {"caption \"a\"\n", "line 1: unknown keyword \"caption\" (text, sound, en, ru, note)"},
      {"note \"a\"\nnote \"b\"\n", "line 2: a second note"},
      {"text \"a\"\nnote \"b\"\nen \"A\"\n", "line 1: the text has no en line"},
  };
  for (const auto& c : cases) {
    const pc::Expected<pc::SubtitleTable> table = ParseSubtitleTable(c.text);
    ASSERT_FALSE(table) << c.text;
    // Only the start of the message is compared, so it may go on after the words given here.
    EXPECT_EQ(table.error().message.substr(0, std::string(c.error).size()), c.error) << c.text;
  }
}

// A text screen with a console over it and a watch of a small table.
class SubtitleWatchTest : public ::testing::Test {
 protected:
  // The table is dereferenced unchecked, so the text here must parse.
  SubtitleWatchTest()
      : table_(*ParseSubtitleTable("text \"Да?\"\nen \"Yes?\"\n"
                                   "sound 100..200 2\nen \"[two beeps]\"\nru \"[два гудка]\"\n")),
        watch_(table_, [this](const pc::MachineEvent& e) { Note(e); }) {}

  // Subtitles and captions share the SubtitleLine part, which is all that is noted besides the
  // event's name. An event of another kind would make std::get throw and so fail the test.
  void Note(const pc::MachineEvent& e) {
    const auto* line = std::get_if<pc::SubtitleEvent>(&e);
    const pc::SubtitleLine* any = line != nullptr ? static_cast<const pc::SubtitleLine*>(line)
                                                  : &std::get<pc::CaptionEvent>(e);
    heard_.push_back(std::string(pc::EventName(e)) + (any->on ? " on " + any->english : " off"));
  }

  // Writes a text as the console writes it, code page 866 (its UTF-8 is
  // what the table matches).
  void Write(std::string_view cp866) {
    const std::string utf8 = pc::Cp866ToUtf8(cp866);
    std::vector<pc::TextConsole::CellPos> cells;
    // The console writes first: the watch needs the cells it filled in, and a screen memory that
    // already holds the text.
    console_.Write(cp866, &cells);
    watch_.ConsoleWritten(cp866, utf8, cells, memory_);
  }
  void NewLine() {
    // A new line may scroll the window and move or drop a text without writing one, so the watch
    // is told to look at the memory again.
    console_.NewLine();
    watch_.TextChanged(memory_);
  }

  // Members are built in this order: the console needs the memory and the watch needs the table.
  // The list of events comes last, so the watch must not report anything while it is being built.
  pc::SubtitleTable table_;
  pc::TextMemory memory_;
  pc::TextConsole console_{memory_};
  pc::SubtitleWatch watch_;
  std::vector<std::string> heard_;
};

TEST_F(SubtitleWatchTest, AConsoleTextStaysWhileScrolledUpAndLeavesWhenScrolledOff) {
  // The window is three rows high, screen rows 23 to 25, and the text starts on its second row.
  // The first new line only moves the cursor to the third row, the next scrolls the text to the
  // top row, and the last scrolls it off.
  console_.Window(1, 23, 80, 25);
  console_.GotoXY(1, 2);
  Write(kYes);
  EXPECT_EQ(heard_, (std::vector<std::string>{"subtitle on Yes?"}));
  NewLine();
  Write(kNo);
  NewLine();  // the window scrolls: the text is on its top row
  EXPECT_EQ(heard_.size(), 1u) << "moved up with its window, still on view";
  NewLine();
  EXPECT_EQ(heard_, (std::vector<std::string>{"subtitle on Yes?", "subtitle off"}));
}

TEST_F(SubtitleWatchTest, AConsoleTextLeavesWhenOverwrittenButNotWhenWrittenAgain) {
  Write(kYes);
  console_.GotoXY(1, 1);
  Write(kYes);
  EXPECT_EQ(heard_.size(), 1u) << "the same text in the same place";
  // The text fills columns 1 to 3, so one letter in column 2 is enough to break it.
  console_.GotoXY(2, 1);
  Write("x");
  EXPECT_EQ(heard_, (std::vector<std::string>{"subtitle on Yes?", "subtitle off"}));
  // These two letters land in columns 3 and 4; they match no entry, so the count stays at the on
  // and the off already heard.
  Write(kPart);
  EXPECT_EQ(heard_.size(), 2u) << "only the whole string is the table's";
}

TEST_F(SubtitleWatchTest, AGraphicsTextStaysUntilTheScreenIsClearedOrTheModeChanges) {
  watch_.GraphicsText(kYes);
  // The repeat adds no event: the text is already on. After the clearing the same text counts as
  // new and comes on again.
  watch_.GraphicsText(kYes);
  watch_.ScreenCleared();
  watch_.GraphicsText(kYes);
  watch_.ModeChanged();
  EXPECT_EQ(heard_, (std::vector<std::string>{"subtitle on Yes?", "subtitle off",
                                              "subtitle on Yes?", "subtitle off"}));
}

// The caption lasts two stops. The stop after 50 Hz does not count, as no caption was on; the one
// after 150 Hz is the first, and the one after 300 Hz the second, which ends it.
TEST_F(SubtitleWatchTest, ACaptionSpansItsCountOfStopsFromAToneInItsRange) {
  watch_.Sound(50);  // out of range
  watch_.NoSound();
  watch_.Sound(150);
  watch_.NoSound();
  watch_.Sound(300);  // while it is on, any tone is part of it
  EXPECT_EQ(heard_, (std::vector<std::string>{"caption on [two beeps]"}));
  watch_.NoSound();
  EXPECT_EQ(heard_, (std::vector<std::string>{"caption on [two beeps]", "caption off"}));
}

}  // namespace
