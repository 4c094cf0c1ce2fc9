/*
 * Checks the exact text the trace writer produces, down to field order and the newline, for
 * strings alone and for whole events. Each event is built by setting its kind and the fields that
 * kind uses, then written to a stream of its own and compared with the expected line. Other
 * readers of the trace depend on this text, so a changed name or order shows here.
 */
#include "frontends/headless/trace_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pc {
namespace {

using Kind = MachineEvent::Kind;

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

// Fields other than the kind keep their defaults, so a test sets only those it expects in the
// output.
MachineEvent Event(Kind kind) {
  MachineEvent e;
  e.kind = kind;
  return e;
}

TEST(TraceWriter, WritesOneObjectPerEventWithItsFields) {
  MachineEvent graphic = Event(Kind::kMode);
  graphic.w = 640, graphic.h = 350, graphic.pages = 2;
  MachineEvent text = Event(Kind::kMode);
  text.text = true;
  MachineEvent page = Event(Kind::kVisualPage);
  page.page = 1;
  MachineEvent palette = Event(Kind::kPalette);
  palette.reg = 57, palette.r = 1, palette.g = 2, palette.b = 63;
  MachineEvent bk = Event(Kind::kBkColor);
  bk.color = 3;
  MachineEvent sound = Event(Kind::kSound);
  sound.hz = 12005, sound.actual_hz = 12004.5;
  MachineEvent key = Event(Kind::kKey);
  key.ascii = 13, key.scan = 28;
  MachineEvent console = Event(Kind::kConsole);
  console.console = "КОНЕЦ\n";
  MachineEvent exit = Event(Kind::kExit);
  exit.code = 124;
  // The exit code stays at its default and is still written as 0, while keys_waiting appears only
  // here: the plain exit above has none and its line leaves the field out.
  MachineEvent exit_with_keys = Event(Kind::kExit);
  exit_with_keys.keys_waiting = 2;
  const struct {
    Micros t;
    MachineEvent event;
    std::string line;
  } cases[] = {
      {0, graphic, R"({"t_us":0,"ev":"mode","w":640,"h":350,"pages":2})"},
      {5, text, R"({"t_us":5,"ev":"mode","text":true})"},
      {7, page, R"({"t_us":7,"ev":"visual_page","page":1})"},
      {8, palette, R"({"t_us":8,"ev":"palette","reg":57,"r":1,"g":2,"b":63})"},
      {9, bk, R"({"t_us":9,"ev":"bkcolor","color":3})"},
      {10, sound, R"({"t_us":10,"ev":"sound","hz":12005,"actual_hz":12004.5})"},
      {11, Event(Kind::kNoSound), R"({"t_us":11,"ev":"nosound"})"},
      {12, Event(Kind::kWait), R"({"t_us":12,"ev":"wait"})"},
      {13, key, R"({"t_us":13,"ev":"key","ascii":13,"scan":28})"},
      {14, console, R"({"t_us":14,"ev":"console","text":"КОНЕЦ\n"})"},
      {1800000000, exit, R"({"t_us":1800000000,"ev":"exit","code":124})"},
      {15, exit_with_keys, R"({"t_us":15,"ev":"exit","code":0,"keys_waiting":2})"},
  };
  for (const auto& c : cases) {
    // A new stream and writer for each case keep the lines apart, so the times needn't rise from
    // one case to the next.
    std::ostringstream out;
    TraceWriter(out).Write(c.t, c.event);
    EXPECT_EQ(out.str(), c.line + "\n");
  }
}

}  // namespace
}  // namespace pc
