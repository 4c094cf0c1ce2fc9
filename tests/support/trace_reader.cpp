/*
 * Turns each line of a trace into a typed event in two passes: ObjectReader parses the whole JSON
 * object into a map of named values, then Fields hands those values out by name while ReadKind
 * builds the event. Taking a value removes it from the map, so whatever remains once the kind is
 * built is an unknown field, and Done must come last. Every failure is thrown as BadLine and
 * turned into an error text in ParseTraceLine; ReadTrace stops at the first such line.
 */
#include "trace_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>

namespace {

// What is wrong with a line; caught by ParseTraceLine.
struct BadLine {
  std::string why;
};

// A member's value: the kinds of JSON value a trace holds.
struct Value {
  // An integer fills both `integer` and `number`, a fraction only `number`, and a string only
  // `text`.
  enum Type { kInteger, kFraction, kString, kTrue, kFalse, kNull } type = kNull;
  long long integer = 0;
  double number = 0;
  std::string text;
};

// Reads one flat JSON object, member by member.
class ObjectReader {
 public:
  // Only a view is kept, so the text must outlive the reader; the members it returns own their
  // strings.
  explicit ObjectReader(std::string_view s) : s_(s) {}

  std::map<std::string, Value> Members() {
    std::map<std::string, Value> members;
    SkipSpace();
    Expect('{');
    SkipSpace();
    if (!Eat('}')) {
      // A comma must be followed by another member: in {"a":1,} the next String() finds } instead
      // of a quote and throws.
      do {
        SkipSpace();
        std::string name = String();
        SkipSpace();
        Expect(':');
        SkipSpace();
        Value value = Member();
        // emplace keeps the first value and reports false for a repeated name, which is how
        // duplicates are caught.
        if (!members.emplace(name, std::move(value)).second) {
          throw BadLine{"the field \"" + name + "\" twice"};
        }
        SkipSpace();
      } while (Eat(','));
      Expect('}');
    }
    SkipSpace();
    if (pos_ != s_.size()) throw BadLine{"something after the object"};
    return members;
  }

 private:
  Value Member() {
    Value v;
    // Number comes last because it is the fallback: its first error covers everything that is none
    // of the other kinds, the end of the line included.
    if (Peek() == '"') {
      v.type = Value::kString;
      v.text = String();
    } else if (Word("true")) {
      v.type = Value::kTrue;
    } else if (Word("false")) {
      v.type = Value::kFalse;
    } else if (Word("null")) {
      v.type = Value::kNull;
    } else {
      Number(v);
    }
    return v;
  }

  // Moves on only when the whole word matches; near the end substr gives a shorter piece, which
  // compares unequal. What follows the word is not looked at here: "truex" fails later, where a
  // comma or brace belongs.
  bool Word(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  void Number(Value& v) {
    const std::size_t start = pos_;
    Eat('-');
    if (!Digit()) throw BadLine{"a value that is not a number, a string, true, false or null"};
    // Digit has already stepped past the first digit. A leading 0 ends the whole part, so 012
    // stops after the 0 and the 1 is then refused by Members.
    if (s_[pos_ - 1] != '0') {
      while (Digit()) {
      }
    }
    bool whole = true;
    if (Eat('.')) {
      whole = false;
      if (!Digit()) throw BadLine{"a number without digits after its point"};
      while (Digit()) {
      }
    }
    if (Eat('e') || Eat('E')) {
      whole = false;
      if (!Eat('+')) Eat('-');
      if (!Digit()) throw BadLine{"a number without digits in its exponent"};
      while (Digit()) {
      }
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    // The text alone decides the type: 5 is an integer, 5.0 and 5e0 are fractions. So
    // 9223372036854775808 fails as one more than a long long holds, while the same digits with .0
    // are read as a double.
    const auto result =
        whole ? std::from_chars(first, last, v.integer) : std::from_chars(first, last, v.number);
    if (result.ec != std::errc() || result.ptr != last) throw BadLine{"a number too large"};
    v.type = whole ? Value::kInteger : Value::kFraction;
    // Lets Fields::Number take a whole number where a fraction is also allowed.
    if (whole) v.number = static_cast<double>(v.integer);
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) throw BadLine{"a string without its closing quote"};
      const char c = s_[pos_++];
      if (c == '"') return out;
      // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, and
      // would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) throw BadLine{"a control character in a string"};
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (pos_ >= s_.size()) throw BadLine{"a string without its closing quote"};
      switch (const char e = s_[pos_++]) {
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u':
          AppendUtf8(CodePoint(), out);
          break;
        default:
          throw BadLine{std::string("an unknown escape \\") + e};
      }
    }
  }

  // After "\u": the code point of 4 hex digits, or of a surrogate pair.
  char32_t CodePoint() {
    const char32_t high = Hex4();
    if (high < 0xD800 || high > 0xDFFF) return high;
    if (high > 0xDBFF || !Word("\\u")) throw BadLine{"a \\u escape of half a surrogate pair"};
    const char32_t low = Hex4();
    if (low < 0xDC00 || low > 0xDFFF) throw BadLine{"a \\u escape of half a surrogate pair"};
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
  }

  char32_t Hex4() {
    unsigned value = 0;
    const char* first = s_.data() + pos_;
    // Clipped to the text left, so from_chars cannot read past the end; fewer than 4 characters
    // then fail the length check below.
    const char* last = first + std::min<std::size_t>(4, s_.size() - pos_);
    const auto result = std::from_chars(first, last, value, 16);
    if (last - first != 4 || result.ptr != last) throw BadLine{"a \\u escape without 4 hex digits"};
    pos_ += 4;
    return value;
  }

  // Each byte after the first carries 6 bits. For 0x416 the two bytes are 0xC0 | 0x10 = 0xD0 and
  // 0x80 | 0x16 = 0x96.
  static void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }

  char Peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

  // Leaves the position alone on a mismatch, so callers can try one character after another.
  bool Eat(char c) {
    if (pos_ >= s_.size() || s_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  void Expect(char c) {
    if (!Eat(c)) throw BadLine{std::string("no '") + c + "' where one belongs"};
  }

  bool Digit() {
    if (pos_ >= s_.size() || s_[pos_] < '0' || s_[pos_] > '9') return false;
    ++pos_;
    return true;
  }

  // A newline is not skipped, since a line should hold none; the '\r' allows for lines that end in
  // "\r\n".
  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
  }

  std::string_view s_;
  // Never passes s_.size(): each advance follows a check that the characters are there. Word
  // relies on this, as substr throws beyond the end.
  std::size_t pos_ = 0;
};

// Takes an event's fields out of its members, each checked for its type;
// whatever is left over is not a field of the kind.
class Fields {
 public:
  explicit Fields(std::map<std::string, Value> members) : members_(std::move(members)) {}

  bool Has(const std::string& name) const { return members_.contains(name); }

  // Both bounds are allowed values. A fraction is refused even when its value is whole, such as
  // 5.0.
  long long Integer(const std::string& name, long long min, long long max) {
    const Value v = Take(name);
    if (v.type != Value::kInteger) throw BadLine{"\"" + name + "\" is not a whole number"};
    if (v.integer < min || v.integer > max) throw BadLine{"\"" + name + "\" out of range"};
    return v.integer;
  }

  int Int(const std::string& name) { return static_cast<int>(Integer(name, INT_MIN, INT_MAX)); }

  // A number, or null for one that is not finite.
  double Number(const std::string& name) {
    const Value v = Take(name);
    // NaN equals nothing, itself included, so events holding it never compare equal.
    if (v.type == Value::kNull) return std::nan("");
    if (v.type != Value::kInteger && v.type != Value::kFraction) {
      throw BadLine{"\"" + name + "\" is not a number"};
    }
    return v.number;
  }

  std::string String(const std::string& name) {
    const Value v = Take(name);
    if (v.type != Value::kString) throw BadLine{"\"" + name + "\" is not a string"};
    return v.text;
  }

  void True(const std::string& name) {
    if (Take(name).type != Value::kTrue) throw BadLine{"\"" + name + "\" is not true"};
  }

  // No field is left that the kind does not have.
  void Done() const {
    if (!members_.empty()) throw BadLine{"an unknown field \"" + members_.begin()->first + "\""};
  }

 private:
  // Removes the field as it hands it over, so a second read of the same name throws as if it were
  // missing.
  Value Take(const std::string& name) {
    const auto it = members_.find(name);
    if (it == members_.end()) throw BadLine{"no \"" + name + "\""};
    Value v = std::move(it->second);
    members_.erase(it);
    return v;
  }

  std::map<std::string, Value> members_;
};

// A subtitle's or a caption's fields.
ev::Line ReadLine(Fields& f) {
  ev::Line line;
  line.id = f.Int("id");
  // Returns without reading the texts, so a line with both "off" and "en" is refused by Done.
  // "off": false is refused too, by True.
  if (f.Has("off")) {
    f.True("off");
    return line;
  }
  line.on = true;
  line.en = f.String("en");
  line.ru = f.String("ru");
  return line;
}

ev::Any ReadKind(const std::string& kind, Fields& f) {
  if (kind == "mode") {
    if (f.Has("text")) {
      f.True("text");
      return ev::Mode{.text = true};
    }
    return ev::Mode{.w = f.Int("w"), .h = f.Int("h"), .pages = f.Int("pages")};
  }
  if (kind == "visual_page") return ev::VisualPage{f.Int("page")};
  // Braced initialisers run left to right, so when several fields are missing the error names the
  // first one here.
  if (kind == "palette") return ev::Palette{f.Int("reg"), f.Int("r"), f.Int("g"), f.Int("b")};
  if (kind == "bkcolor") return ev::BkColor{f.Int("color")};
  if (kind == "sound") return ev::Sound{f.Int("hz"), f.Number("actual_hz")};
  if (kind == "nosound") return ev::NoSound{};
  if (kind == "wait") return ev::Wait{};
  if (kind == "from") return ev::From{};
  if (kind == "key") return ev::Key{f.Int("ascii"), f.Int("scan")};
  if (kind == "console") return ev::Console{f.String("text")};
  if (kind == "subtitle") return ev::Subtitle{ReadLine(f)};
  if (kind == "caption") return ev::Caption{ReadLine(f)};
  if (kind == "exit") {
    ev::Exit exit{.code = f.Int("code")};
    // Optional: without it keys_left stays 0.
    if (f.Has("keys_left")) exit.keys_left = f.Int("keys_left");
    return exit;
  }
  throw BadLine{"an unknown kind \"" + kind + "\""};
}

}  // namespace

// The pointer leads into `e` itself and is good only while that event lives and keeps its value.
const ev::Line* SubtitleLineOf(const TraceEvent& e) {
  if (const ev::Caption* caption = e.As<ev::Caption>()) return caption;
  return e.As<ev::Subtitle>();
}

std::vector<Timed<ev::Mode>> GraphicsModes(const Trace& trace) {
  std::vector<Timed<ev::Mode>> graphics;
  for (const auto& mode : trace.Of<ev::Mode>()) {
    if (!mode.text) graphics.push_back(mode);
  }
  return graphics;
}

std::optional<TraceEvent> ParseTraceLine(std::string_view line, std::string& error) {
  try {
    // The whole line is parsed before any field is taken, so broken JSON is reported ahead of a
    // missing or mistyped field.
    Fields fields(ObjectReader(line).Members());
    TraceEvent event;
    event.t_us = fields.Integer("t_us", 0, LLONG_MAX);
    event.what = ReadKind(fields.String("ev"), fields);
    fields.Done();
    event.line = line;
    return event;
  } catch (const BadLine& bad) {
    // `error` is written only here; on success it keeps what the caller had in it.
    error = bad.why;
    return std::nullopt;
  }
}

Trace ReadTrace(const std::string& path) {
  std::ifstream in(path);
  std::vector<TraceEvent> events;
  int number = 0;
  // A file that does not open gives no lines at all, hence an empty trace. A blank line is still
  // parsed, and fails for want of its opening brace.
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::string error;
    std::optional<TraceEvent> event = ParseTraceLine(line, error);
    if (!event) {
      throw std::runtime_error(path + " line " + std::to_string(number) + ": " + error + ": " +
                               line);
    }
    events.push_back(std::move(*event));
  }
  return Trace(std::move(events));
}
