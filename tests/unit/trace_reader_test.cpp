// The tests' trace reader against the recorder's trace writer: every kind
// reads back with its fields, and a line the writer would never write is
// refused, saying why.
#include "trace_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "frontends/headless/trace_writer.h"
#include "temp_dir_test.h"

namespace {

// Each row pairs an event as the recorder has it with the fields expected back. A field left out
// must come back as its default, such as the 0 after exit code 124.
TEST(TraceReader, ReadsBackEveryKindTheWriterWrites) {
  const struct {
    pc::MachineEvent written;
    ev::Any read;
  } cases[] = {
      {pc::ModeEvent{640, 350, 2}, ev::Mode{.w = 640, .h = 350, .pages = 2}},
      {pc::ModeEvent::Text(), ev::Mode{.text = true}},
      {pc::VisualPageEvent{1}, ev::VisualPage{1}},
      {pc::PaletteEvent{57, 1, 2, 63}, ev::Palette{57, 1, 2, 63}},
      {pc::BkColorEvent{5}, ev::BkColor{5}},
      {pc::SoundEvent{12005, 12004.5}, ev::Sound{12005, 12004.5}},
      {pc::SoundEvent{440, 440.12599206349206}, ev::Sound{440, 440.12599206349206}},
      {pc::NoSoundEvent{}, ev::NoSound{}},
      {pc::WaitEvent{}, ev::Wait{}},
      {pc::KeyEvent{0, 77}, ev::Key{0, 77}},
      {pc::ConsoleEvent{"КОНЕЦ \"1\"\\\n\t\x01"}, ev::Console{"КОНЕЦ \"1\"\\\n\t\x01"}},
      {pc::SubtitleEvent{{3, true, "Want to see that again?", "Хочешь \"ещё\"?"}},
       ev::Subtitle{{3, true, "Want to see that again?", "Хочешь \"ещё\"?"}}},
      {pc::SubtitleEvent{{3, false, {}, {}}}, ev::Subtitle{{3, false, {}, {}}}},
      {pc::CaptionEvent{{0, true, "[six short beeps]", "[шесть гудков]"}},
       ev::Caption{{0, true, "[six short beeps]", "[шесть гудков]"}}},
      {pc::CaptionEvent{{0, false, {}, {}}}, ev::Caption{{0, false, {}, {}}}},
      {pc::ExitEvent{124}, ev::Exit{124, 0}},
      {pc::ExitEvent{0, 15}, ev::Exit{0, 15}},
  };
  long long t = 36000000000LL;  // ten hours, past 32 bits of microseconds
  for (const auto& c : cases) {
    // Each row has its own time, the first 36,000,000,001, so a time kept from an earlier line
    // would show.
    ++t;
    std::ostringstream out;
    // A new writer and stream for each event, so the output is that event's line alone.
    pc::TraceWriter(out).Write(t, c.written);
    std::string line = out.str();
    line.pop_back();  // the line end
    std::string error;
    const std::optional<TraceEvent> e = ParseTraceLine(line, error);
    ASSERT_TRUE(e) << line << ": " << error;
    EXPECT_EQ(e->t_us, t) << line;
    EXPECT_TRUE(e->what == c.read) << line << ": read back as other fields";
    // The reader keeps the line as it was given, without a line end.
    EXPECT_EQ(e->line, line);
  }
}

TEST(TraceReader, ReadsEscapesSpacesAndANullFrequency) {
  std::string error;
  const auto text = ParseTraceLine(
      R"( { "t_us" : 3 , "ev":"console", "text":"\u0041\u00e9\u0416\ud83d\ude00\/\b\f\r" } )",
      error);
  ASSERT_TRUE(text) << error;
  EXPECT_EQ(text->As<ev::Console>()->text, "AéЖ😀/\b\f\r");
  const auto sound = ParseTraceLine(R"({"t_us":0,"ev":"sound","hz":1,"actual_hz":null})", error);
  ASSERT_TRUE(sound) << error;
  // A null frequency reads as NaN, which equals nothing, itself included, so it can't be checked
  // with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(sound->As<ev::Sound>()->actual_hz));
  const auto big =
      ParseTraceLine(R"({"t_us":36000000000,"ev":"sound","hz":1,"actual_hz":2e3})", error);
  ASSERT_TRUE(big) << error;
  EXPECT_EQ(big->t_us, 36000000000LL);
  // Frequencies may have an exponent, so 2e3 is 2000; times must be whole numbers, as the refusals
  // below show.
  EXPECT_EQ(big->As<ev::Sound>()->actual_hz, 2000);
}

// Which fields are allowed depends on the kind, and for a mode on its text field too: a text mode
// refuses the width that a graphics mode needs. In 01 the number ends after the 0, as JSON has no
// leading zeros, so the 1 stands where a comma or brace should be. The colour 4294967296 is 2 to
// the 32nd, one past what 32 bits hold, and the time of twenty nines is past 64 bits.
TEST(TraceReader, RefusesWhatIsNotAnEventOfTheTraceSayingWhy) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"", "no '{'"},
      {R"({"t_us":0,"ev":"wait")", "no '}'"},
      {R"({"t_us":0,"ev":"wait"}})", "after the object"},
      {R"({"t_us":0,"ev":"wait"},)", "after the object"},
      {R"({"t_us":0})", "no \"ev\""},
      {R"({"ev":"wait"})", "no \"t_us\""},
      {R"({"t_us":0,"ev":"flash"})", "unknown kind \"flash\""},
      {R"({"t_us":0,"ev":"mode","w":640,"h":350})", "no \"pages\""},
      {R"({"t_us":0,"ev":"mode","text":false})", "\"text\" is not true"},
      {R"({"t_us":0,"ev":"mode","text":true,"w":640})", "unknown field \"w\""},
      {R"({"t_us":0,"ev":"wait","page":1})", "unknown field \"page\""},
      {R"({"t_us":0,"ev":"visual_page","page":1,"page":2})", "\"page\" twice"},
      {R"({"t_us":1.5,"ev":"wait"})", "\"t_us\" is not a whole number"},
      {R"({"t_us":-1,"ev":"wait"})", "\"t_us\" out of range"},
      {R"({"t_us":99999999999999999999,"ev":"wait"})", "too large"},
      {R"({"t_us":0,"ev":"bkcolor","color":4294967296})", "\"color\" out of range"},
      {R"({"t_us":01,"ev":"wait"})", "no '}'"},
      {R"({"t_us":0,"ev":"key","ascii":"a","scan":30})", "\"ascii\" is not a whole number"},
      {R"({"t_us":0,"ev":"sound","hz":1,"actual_hz":"1"})", "\"actual_hz\" is not a number"},
      {R"({"t_us":0,"ev":"sound","hz":1,"actual_hz":1.})", "without digits after its point"},
      {R"({"t_us":0,"ev":"console","text":7})", "\"text\" is not a string"},
      {R"({"t_us":0,"ev":"console","text":"a\qb"})", "unknown escape \\q"},
      {R"({"t_us":0,"ev":"console","text":"\u12"})", "4 hex digits"},
      {R"({"t_us":0,"ev":"console","text":"\ud800"})", "half a surrogate pair"},
      {"{\"t_us\":0,\"ev\":\"console\",\"text\":\"a\tb\"}", "control character"},
      {R"({"t_us":0,"ev":"console","text":"open})", "closing quote"},
      {R"({"t_us":0,"ev":wait})", "not a number, a string, true, false or null"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<TraceEvent> e = ParseTraceLine(c.line, error);
    EXPECT_FALSE(e) << c.line << ": expected it refused";
    // The reason is looked for anywhere in the message, so the words around it are free to change.
    EXPECT_NE(error.find(c.why), std::string::npos)
        << c.line << ": expected a reason with '" << c.why << "', got '" << error << "'";
  }
}

class ReadTraceTest : public pc::test::TempDirTest {};

// A missing file gives no events and no error, so a caller who needs the trace must check for an
// empty one.
TEST_F(ReadTraceTest, AMissingFileIsEmptyAndABadLineThrowsNamingItsNumberAndShowingIt) {
  EXPECT_TRUE(ReadTrace((dir_ / "none.jsonl").string()).events().empty());
  const std::string path = (dir_ / "trace.jsonl").string();
  // The stream is a temporary, destroyed at the end of this statement, so the file is written out
  // and closed before ReadTrace opens it. The second line stops inside a string, like a trace cut
  // off while being written.
  std::ofstream(path) << R"({"t_us":0,"ev":"wait"})"
                      << "\n"
                      << R"({"t_us":5,"ev":"wai)"
                      << "\n";
  try {
    ReadTrace(path);
    // Reached only if nothing was thrown; an exception of a type not caught below fails the test
    // through GoogleTest.
    ADD_FAILURE() << "expected the cut line refused";
  } catch (const std::runtime_error& e) {
    // The whole message is fixed here: the path, the line number counted from 1, the reason from
    // the parser, and then the line itself.
    EXPECT_EQ(std::string(e.what()),
              path + " line 2: a string without its closing quote: {\"t_us\":5,\"ev\":\"wai");
  }
}

}  // namespace
