// Every cartoon's subtitle and caption events, recorded headless under the
// instant profile, against the run's own events: a text comes on view at
// the console event that writes it, or with the graphics mode it is drawn
// in, and leaves when the screen no longer shows it (a clear, another text,
// the mode's end); a caption spans its sound, from its first tone to the
// speaker's stop that ends it. Lines still on view at the end have no
// leaving event.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "recording.h"

namespace {

// A moment of the run, named by one of its events: the console event with
// `text`, or the n-th (from 0; from the end when negative) sound, stop,
// mode change; plus `plus_ms` (the pauses between, which alone take time
// under the instant profile).
struct At {
  enum Kind { kConsole, kSound, kNoSound, kMode } kind = kConsole;
  std::string text;
  int n = 0;
  long long plus_ms = 0;
};

At Console(std::string text, long long plus_ms = 0) {
  return {At::kConsole, std::move(text), 0, plus_ms};
}
At SoundAt(int n) {
  return {At::kSound, {}, n, 0};
}
At StopAt(int n) {
  return {At::kNoSound, {}, n, 0};
}
At ModeAt(int n) {
  return {At::kMode, {}, n, 0};
}

// One expected event: a subtitle's or a caption's `english` coming (`on`)
// or leaving, at a moment.
struct Expected {
  bool caption = false;
  std::string english;
  bool on = true;
  At at;
};

Expected Shown(std::string english, At at) {
  return {false, std::move(english), true, std::move(at)};
}
Expected Gone(std::string english, At at) {
  return {false, std::move(english), false, std::move(at)};
}
Expected Heard(std::string english, At at) {
  return {true, std::move(english), true, std::move(at)};
}
Expected Silent(std::string english, At at) {
  return {true, std::move(english), false, std::move(at)};
}

std::string NameOf(bool caption, bool on, const std::string& english) {
  return std::string(caption ? "caption " : "subtitle ") + (on ? "on " : "off ") + english;
}

template <class Kind>
long long NthTime(const Trace& trace, int n) {
  const auto events = trace.Of<Kind>();
  const int size = static_cast<int>(events.size());
  const int index = n < 0 ? size + n : n;
  if (index < 0 || index >= size) return -1;
  return events[static_cast<std::size_t>(index)].t_us;
}

long long TimeOf(const Trace& trace, const At& at) {
  long long t = -1;
  switch (at.kind) {
    case At::kConsole:
      for (const auto& written : trace.Of<ev::Console>()) {
        if (written.text == at.text) {
          t = written.t_us;
          break;
        }
      }
      break;
    case At::kSound:
      t = NthTime<ev::Sound>(trace, at.n);
      break;
    case At::kNoSound:
      t = NthTime<ev::NoSound>(trace, at.n);
      break;
    case At::kMode:
      t = NthTime<ev::Mode>(trace, at.n);
      break;
  }
  return t < 0 ? -1 : t + at.plus_ms * 1000;
}

struct Case {
  std::string program;
  std::vector<std::string> keys;  // the key script, when the run needs one
  std::vector<Expected> lines;
};

// The river's texts, as the program writes them.
const char* const kCredit1 = "Творческое объединение";
const char* const kCredit2 = "\"Зимняя прорубь\"";
const char* const kPresents = "ПРЕДСТАВЛЯЕТ:";
const char* const kRhyme1 = " Рыбка плавает по дну -";
const char* const kRhyme2 = " не поймаешь ни одну!!!";
const char* const kTheEnd = "THE END";
const char* const kQuestion = "Хочешь увидеть это еще раз? Y/N?";
const char* const kClosingLine = "Хочешь не хочешь, а такое не повторяется!";

std::vector<Case> Cases() {
  return {
      {"villages",
       {},
       {Shown("Cloudyville", ModeAt(1)), Shown("Sunnyvale", ModeAt(1)),
        Gone("Cloudyville", ModeAt(-1)), Gone("Sunnyvale", ModeAt(-1))}},
      {"river",
       {},
       {Shown("The creative team", Console(kCredit1)),
        Shown("“The Winter Ice-Hole”", Console(kCredit2)), Shown("PRESENTS:", Console(kPresents)),
        // ResetBox clears the box after 60 s.
        Gone("The creative team", Console(kPresents, 60000)),
        Gone("“The Winter Ice-Hole”", Console(kPresents, 60000)),
        Gone("PRESENTS:", Console(kPresents, 60000)),
        Shown("A horror cartoon", Console("Мультфильм ужасов")),
        Shown("TUMANOR (a made-up name, from “fog”)", Console("ТУМАНОРЬ")),
        Gone("A horror cartoon", Console("ТУМАНОРЬ", 60000)),
        Gone("TUMANOR (a made-up name, from “fog”)", Console("ТУМАНОРЬ", 60000)),
        Heard("[six short beeps]", SoundAt(0)), Silent("[six short beeps]", StopAt(5)),
        Shown("Little fish swim down below —", Console(kRhyme1)),
        Shown("not a single one you'll catch, oh no!!!", Console(kRhyme2)),
        Shown("(Russian folk wisdom)", Console("( русская-народная мудрость)")),
        Gone("Little fish swim down below —", Console(kTheEnd, -25000)),
        Gone("not a single one you'll catch, oh no!!!", Console(kTheEnd, -25000)),
        Gone("(Russian folk wisdom)", Console(kTheEnd, -25000)), Shown("THE END", Console(kTheEnd)),
        Shown("Thank you for your attention. Press Enter",
              Console("Спасибо за вниание. Нажмите ENTER"))}},
      {"spaceship",
       {"8s:Space"},
       {Heard("[a low rumble]", SoundAt(0)), Silent("[a low rumble]", StopAt(899)),
        Heard("[three rising tones]", SoundAt(900)), Silent("[three rising tones]", StopAt(900)),
        Shown("Russian space ships: the best ships anywhere!!!", StopAt(900)),
        Shown("Press any key to exit.", StopAt(900)),
        Gone("Russian space ships: the best ships anywhere!!!", ModeAt(-1)),
        Gone("Press any key to exit.", ModeAt(-1))}},
      {"tank", {}, {}},
      {"spinstar", {"3s:Space"}, {}},
      {"cloudsun", {}, {}},
      {"cloudnight", {}, {}},
      {"tower",
       {},
       {Heard("[a falling whistle]", SoundAt(0)), Silent("[a falling whistle]", StopAt(0)),
        Heard("[a short chirp]", StopAt(0)), Silent("[a short chirp]", StopAt(1)),
        Shown("Want to see that again? Y/N? (any key answers)", Console(kQuestion)),
        Gone("Want to see that again? Y/N? (any key answers)", Console(kClosingLine)),
        Shown("Want it or not, a thing like that never happens twice!", Console(kClosingLine))}},
      {"aquarium", {}, {}},
      {"bun",
       {},
       {Shown("The cartoon “The Little Bun”: drawings and program by our team.",
              Console("Мультфильм \"Булочка\": рисунки и программа нашей команды."))}},
      {"swan", {}, {}},
      {"trafficlight", {}, {}},
      {"colorramp",
       {},
       {Shown("Colour = 1,", ModeAt(1)), Shown("Colour = Max", ModeAt(1)),
        Gone("Colour = 1,", ModeAt(-1)), Gone("Colour = Max", ModeAt(-1))}},
  };
}

// A subtitle or caption event of a trace, as the test names it ("subtitle on
// ENGLISH", the English of the line with its id for a leaving), its time and
// its Russian line.
struct Got {
  std::string name;
  long long t_us = 0;
  std::string ru;
};

std::vector<Got> LinesOf(const Trace& trace) {
  std::vector<Got> lines;
  std::map<std::pair<bool, int>, std::string> on_view;
  for (const TraceEvent& e : trace.events()) {
    const bool caption = e.Is<ev::Caption>();
    const ev::Line* line = SubtitleLineOf(e);
    if (line == nullptr) continue;
    std::string& english = on_view[{caption, line->id}];
    if (line->on) english = line->en;
    lines.push_back({NameOf(caption, line->on, english), e.t_us, line->ru});
  }
  return lines;
}

TEST(Subtitles, EachCartoonsLinesComeAndGoWithWhatItShowsAndSounds) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.program);
    std::vector<std::string> args = {"--profile", "instant", "--no-audio"};
    for (const std::string& keys : c.keys) args.insert(args.end(), {"--keys", keys});
    const Recording r = Record(c.program, args);
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const std::vector<Got> got = LinesOf(r.trace);
    std::vector<std::string> got_names, want_names;
    for (const Got& line : got) got_names.push_back(line.name);
    for (const Expected& line : c.lines)
      want_names.push_back(NameOf(line.caption, line.on, line.english));
    ASSERT_EQ(got_names, want_names);
    for (std::size_t i = 0; i < got.size(); ++i) {
      const At& at = c.lines[i].at;
      const long long expected = TimeOf(r.trace, at);
      ASSERT_GE(expected, 0) << got[i].name << ": its moment is not in the trace";
      EXPECT_EQ(got[i].t_us, expected) << got[i].name;
      // A console text's Russian line is its original, as the console wrote it.
      if (c.lines[i].on && at.kind == At::kConsole && at.plus_ms == 0) {
        EXPECT_EQ(got[i].ru, at.text) << got[i].name;
      }
    }
  }
}

}  // namespace
