// The subtitle table's text form: keyword lines, each with its arguments.
#include "subtitles/subtitle_table.h"

#include <optional>

#include "base/whole_number.h"

namespace pc {

namespace {

// What is left of a line as its words are taken off it.
class LineReader {
 public:
  // Holds a view, as do the words it hands out, so the line's text must outlive both.
  explicit LineReader(std::string_view rest) : rest_(rest) {}

  void SkipSpaces() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t'))
      rest_.remove_prefix(1);
  }
  // Ends only at a space, a tab or the line's end, so a keyword run together with its quote comes
  // out as one word; at the end of the line the word is empty.
  std::string_view Word() {
    SkipSpaces();
    std::size_t n = 0;
    while (n < rest_.size() && rest_[n] != ' ' && rest_[n] != '\t') ++n;
    const std::string_view word = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return word;
  }
  // A string in double quotes; false when there is none, or it is not closed.
  bool Quoted(std::string& out) {
    SkipSpaces();
    if (rest_.empty() || rest_.front() != '"') return false;
    rest_.remove_prefix(1);
    out.clear();
    while (!rest_.empty()) {
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (c == '"') return true;
      if (c == '\\') {
        // A backslash may stand only before a quote or another backslash: \" adds a bare quote to
        // the string without ending it, and \n makes the line fail.
        if (rest_.empty() || (rest_.front() != '"' && rest_.front() != '\\')) return false;
        out += rest_.front();
        rest_.remove_prefix(1);
      } else {
        out += c;
      }
    }
    return false;
  }
  bool AtEnd() {
    SkipSpaces();
    return rest_.empty();
  }

 private:
  std::string_view rest_;
};

// Leaves `value` as it was when the text is no number.
bool ParseInt(std::string_view text, int& value) {
  const std::optional<int> number = WholeNumber<int>(text);
  if (number) value = *number;
  return number.has_value();
}

// "FROM..TO" in hertz.
bool ParseRange(std::string_view text, int& from, int& to) {
  // For "12005..12005" the dots are found at 5, so the halves are the first five characters and
  // those from 7 on. Equal ends are a valid range of one frequency.
  const std::size_t dots = text.find("..");
  return dots != std::string_view::npos && ParseInt(text.substr(0, dots), from) &&
         ParseInt(text.substr(dots + 2), to) && from >= 0 && from <= to;
}

}  // namespace

// Reads the text in one pass and stops at the first error. A text or sound line adds an entry at
// once, and the en and ru lines after it fill in the last one added; an empty text gives an empty
// table.
Expected<SubtitleTable> ParseSubtitleTable(std::string_view text) {
  SubtitleTable table;
  // What the entry being read still lacks: its en line, its ru line.
  enum class Open { kNone, kText, kSound };
  // Stays set once the entry has all its lines, so that a repeated en is reported as a second one
  // and not as coming before any entry.
  Open open = Open::kNone;
  bool has_en = false, has_ru = false;
  int line_number = 0;
  int entry_line = 0;  // where the entry being read began
  const auto fail = [&](const std::string& what) {
    return Invalid("line " + std::to_string(line_number) + ": " + what);
  };
  // What the entry being read lacks, said of its first line.
  const auto complete = [&]() -> std::string {
    // Uses entry_line because the lack shows only later, at the next entry, at a note or at the
    // end of the text.
    const std::string at = "line " + std::to_string(entry_line) + ": ";
    if (open == Open::kText && !has_en) return at + "the text has no en line";
    if (open == Open::kSound && (!has_en || !has_ru))
      return at + "the sound needs an en and a ru line";
    return {};
  };
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline takes all that is left, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineReader reader(line);
    // Also makes sure the keyword below has a first character to look at.
    if (reader.AtEnd()) continue;
    const std::string_view keyword = reader.Word();
    if (keyword.front() == '#') continue;
    std::string value;
    if (keyword == "text" || keyword == "sound") {
      // Must come before the flags and entry_line are reset, as it judges the previous entry by
      // them.
      if (const std::string missing = complete(); !missing.empty()) return Invalid(missing);
      has_en = has_ru = false;
      entry_line = line_number;
      if (keyword == "text") {
        if (!reader.Quoted(value) || value.empty()) return fail("text needs a string in quotes");
        // FindText returns the first match, so a second entry with the same original could never
        // be reached.
        if (table.FindText(value) >= 0) return fail("the text \"" + value + "\" is given twice");
        table.texts.push_back({value, {}});
        open = Open::kText;
      } else {
        SoundCaption caption;
        if (!ParseRange(reader.Word(), caption.from_hz, caption.to_hz))
          return fail("sound needs a range of hertz, FROM..TO");
        if (!ParseInt(reader.Word(), caption.stops) || caption.stops < 1)
          return fail("sound needs the number of stops it lasts, 1 or more");
        table.sounds.push_back(caption);
        open = Open::kSound;
      }
    } else if (keyword == "note") {
      if (const std::string missing = complete(); !missing.empty()) return Invalid(missing);
      // A note closes the entry before it: an en or ru line straight after a note is an error.
      open = Open::kNone;
      if (!table.note.empty()) return fail("a second note");
      if (!reader.Quoted(table.note) || table.note.empty())
        return fail("note needs a string in quotes");
    } else if (keyword == "en" || keyword == "ru") {
      if (open == Open::kNone)
        return fail(std::string(keyword) + " comes before any text or sound");
      if (keyword == "ru" && open == Open::kText)
        return fail("a text's second language is its original: it takes no ru line");
      bool& seen = keyword == "en" ? has_en : has_ru;
      if (seen) return fail("a second " + std::string(keyword) + " line for one entry");
      if (!reader.Quoted(value) || value.empty())
        return fail(std::string(keyword) + " needs a string in quotes");
      seen = true;
      if (open == Open::kText) {
        table.texts.back().english = value;
      } else if (keyword == "en") {
        table.sounds.back().english = value;
      } else {
        table.sounds.back().russian = value;
      }
    } else {
      return fail("unknown keyword \"" + std::string(keyword) + "\" (text, sound, en, ru, note)");
    }
    // Also rejects a # comment after an entry's arguments, since # counts only as the start of a
    // line's first word.
    if (!reader.AtEnd()) return fail("more on the line than " + std::string(keyword) + " takes");
  }
  // The last entry has no following keyword to set off this check.
  if (const std::string missing = complete(); !missing.empty()) return Invalid(missing);
  return table;
}

}  // namespace pc
