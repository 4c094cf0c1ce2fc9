#include "frontends/headless/trace_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pc {
namespace {

TEST(JsonString, EscapesWhatJsonRequires) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"line\r\n\tend", "\"line\\r\\n\\tend\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("nul\0", 4), "\"nul\\u0000\""},
      {"Река", "\"Река\""},  // UTF-8 passes through
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.expected) << "for text '" << c.text << "'";
  }
}

TEST(TraceWriter, WritesOneObjectPerEventWithItsFields) {
  const struct {
    Micros t;
    MachineEvent event;
    std::string line;
  } cases[] = {
      {0, ModeEvent{640, 350, 2}, R"({"t_us":0,"ev":"mode","w":640,"h":350,"pages":2})"},
      {5, ModeEvent::Text(), R"({"t_us":5,"ev":"mode","text":true})"},
      {7, VisualPageEvent{1}, R"({"t_us":7,"ev":"visual_page","page":1})"},
      {8, PaletteEvent{57, 1, 2, 63}, R"({"t_us":8,"ev":"palette","reg":57,"r":1,"g":2,"b":63})"},
      {9, BkColorEvent{3}, R"({"t_us":9,"ev":"bkcolor","color":3})"},
      {10, SoundEvent{12005, 12004.5},
       R"({"t_us":10,"ev":"sound","hz":12005,"actual_hz":12004.5})"},
      {11, NoSoundEvent{}, R"({"t_us":11,"ev":"nosound"})"},
      {12, WaitEvent{}, R"({"t_us":12,"ev":"wait"})"},
      {13, KeyEvent{13, 28}, R"({"t_us":13,"ev":"key","ascii":13,"scan":28})"},
      {14, ConsoleEvent{"КОНЕЦ\n"}, R"({"t_us":14,"ev":"console","text":"КОНЕЦ\n"})"},
      {1800000000, ExitEvent{124}, R"({"t_us":1800000000,"ev":"exit","code":124})"},
      {15, ExitEvent{0, 1}, R"({"t_us":15,"ev":"exit","code":0,"keys_left":1})"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    TraceWriter(out).Write(c.t, c.event);
    EXPECT_EQ(out.str(), c.line + "\n");
  }
}

}  // namespace
}  // namespace pc
