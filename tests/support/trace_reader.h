// Reads a recording's trace.jsonl into typed events, for the tests: one JSON
// object a line, each with its virtual time `t_us` (microseconds), its kind
// `ev` and that kind's fields, as README.md describes the file.
//
//   const Trace trace = ReadTrace(dir + "/trace.jsonl");
//   for (const auto& shown : trace.Of<ev::VisualPage>()) Use(shown.t_us, shown.page);
//   if (trace.events().back().Is<ev::Exit>()) ...
//
// The reader is strict: a line that is not one object of that format (an
// unknown kind, a field missing, unknown, repeated or of the wrong type,
// anything after the object) is an error that names the line. ReadTrace
// throws std::runtime_error with it, so a test fails showing the line;
// ParseTraceLine hands it back, for tests that look at broken files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The kinds of event, with their fields.
namespace ev {

// The text screen (`text`), or a graphics mode of w x h pixels with `pages`.
struct Mode {
  bool text = false;
  int w = 0, h = 0, pages = 0;
  bool operator==(const Mode&) const = default;
};
struct VisualPage {
  int page = 0;
  bool operator==(const VisualPage&) const = default;
};
// DAC register `reg` set to r, g, b (0..63).
struct Palette {
  int reg = 0, r = 0, g = 0, b = 0;
  bool operator==(const Palette&) const = default;
};
struct BkColor {
  int color = 0;
  bool operator==(const BkColor&) const = default;
};
// A tone: `hz` asked for, `actual_hz` made (NaN where the trace says null).
struct Sound {
  int hz = 0;
  double actual_hz = 0;
  bool operator==(const Sound&) const = default;
};
struct NoSound {
  bool operator==(const NoSound&) const = default;
};
// A blocking wait for input begins.
struct Wait {
  bool operator==(const Wait&) const = default;
};
struct Key {
  int ascii = 0, scan = 0;
  bool operator==(const Key&) const = default;
};
// Text written on the console, UTF-8.
struct Console {
  std::string text;
  bool operator==(const Console&) const = default;
};
// A subtitle's or a caption's line came on view (`on`, with its English and
// Russian texts) or left it.
struct Line {
  int id = 0;
  bool on = false;
  std::string en, ru;
  bool operator==(const Line&) const = default;
};
struct Subtitle : Line {
  bool operator==(const Subtitle&) const = default;
};
struct Caption : Line {
  bool operator==(const Caption&) const = default;
};
// The end: the exit code, and the keys left unread (0 where not written).
struct Exit {
  int code = 0;
  int keys_left = 0;
  bool operator==(const Exit&) const = default;
};

// A recording that begins later than the run (--from): where it begins.
struct From {
  bool operator==(const From&) const = default;
};

using Any = std::variant<Mode, VisualPage, Palette, BkColor, Sound, NoSound, Wait, Key, Console,
                         Subtitle, Caption, Exit, From>;

}  // namespace ev

// One line of a trace.
struct TraceEvent {
  long long t_us = 0;
  ev::Any what;
  std::string line;  // as written, for failure messages

  template <class Kind>
  bool Is() const {
    return std::holds_alternative<Kind>(what);
  }
  template <class Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&what);
  }
};

// An event of one kind: its fields, its time and its line.
template <class Kind>
struct Timed : Kind {
  long long t_us = 0;
  std::string line;
};

class Trace {
 public:
  Trace() = default;
  explicit Trace(std::vector<TraceEvent> events) : events_(std::move(events)) {}

  const std::vector<TraceEvent>& events() const { return events_; }

  // The events of one kind, in order.
  template <class Kind>
  std::vector<Timed<Kind>> Of() const {
    std::vector<Timed<Kind>> found;
    for (const TraceEvent& e : events_) {
      if (const Kind* kind = e.As<Kind>()) {
        Timed<Kind> timed;
        static_cast<Kind&>(timed) = *kind;
        timed.t_us = e.t_us;
        timed.line = e.line;
        found.push_back(std::move(timed));
      }
    }
    return found;
  }

 private:
  std::vector<TraceEvent> events_;
};

// A subtitle's or a caption's line (which of them: e.Is<ev::Caption>()); null
// for an event of another kind.
const ev::Line* SubtitleLineOf(const TraceEvent& e);

// The trace's graphics modes, in order: its mode events but the text screen's.
std::vector<Timed<ev::Mode>> GraphicsModes(const Trace& trace);

// The event one line holds; nullopt, with `error` saying what is wrong, for
// a line that is not an event of the trace.
std::optional<TraceEvent> ParseTraceLine(std::string_view line, std::string& error);

// Every event of the trace file at `path`, in order; an empty trace when
// there is no such file. Throws std::runtime_error naming the file, the
// line's number, what is wrong and the line itself.
Trace ReadTrace(const std::string& path);
