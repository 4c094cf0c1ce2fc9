/*
 * Finds the recorded course of one program on one profile by scanning a text file line by line.
 * Each line is cut into words, and each word into a kind and its values, which are fed to a RunMap
 * in file order. A line that does not parse gives an error to a direct caller of the parser, while
 * the file scan just passes over it.
 */
#include "timeline/course_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/whole_file.h"
#include "base/whole_number.h"

namespace pc {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t begin = line.find_first_not_of(" \t\r", at);
    if (begin == std::string_view::npos) break;
    // The last word has no separator after it: find_first_of then gives npos, which min turns into
    // the line's length. Carriage returns count as separators, so lines ending in CR LF parse
    // alike.
    const std::size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
    words.push_back(line.substr(begin, end - begin));
    at = end;
  }
  return words;
}

// "KIND:REST" split at its first colon.
std::pair<std::string_view, std::string_view> Field(std::string_view word) {
  const std::size_t colon = word.find(':');
  if (colon == std::string_view::npos) return {word, {}};
  return {word.substr(0, colon), word.substr(colon + 1)};
}

}  // namespace

Expected<CourseLine> ParseCourseLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() < 3) return Invalid("expected NAME PROFILE END MARK...");
  // Name and profile are copied, since the words are only views into the caller's line.
  CourseLine parsed{std::string(words[0]), std::string(words[1]), {}};
  const auto [end_kind, end_rest] = Field(words[2]);
  if (end_kind == "end") {
    // The rest is split a second time: "end:5000000:0" gives "end" and "5000000:0", then "5000000"
    // and "0".
    const auto [t, code] = Field(end_rest);
    const std::optional<Micros> at = WholeNumber<Micros>(t);
    const std::optional<int> exit_code = WholeNumber<int>(code);
    if (!at || !exit_code || *at < 0) return Invalid("bad end \"" + std::string(words[2]) + "\"");
    parsed.course.LearnEnd({*at, *exit_code});
  } else if (end_kind == "open") {
    const std::optional<Micros> at = WholeNumber<Micros>(end_rest);
    if (!at || *at < 0) return Invalid("bad end \"" + std::string(words[2]) + "\"");
    parsed.course.LearnOpenUntil(*at);
  } else {
    return Invalid("expected end:T:CODE or open:T, not \"" + std::string(words[2]) + "\"");
  }
  // Starting at 0 refuses negative times as well as marks out of order. Marks at the same time are
  // accepted.
  Micros last = 0;
  for (std::size_t i = 3; i < words.size(); ++i) {
    const auto [kind, rest] = Field(words[i]);
    const std::optional<Micros> at = WholeNumber<Micros>(rest);
    if (!at || *at < last) return Invalid("bad mark \"" + std::string(words[i]) + "\"");
    last = *at;
    if (kind == "wait") {
      parsed.course.Learn({*at, RunMark::Kind::kWait});
    } else if (kind == "graphics") {
      parsed.course.Learn({*at, RunMark::Kind::kGraphicsMode});
    } else if (kind == "text") {
      parsed.course.Learn({*at, RunMark::Kind::kTextMode});
    } else {
      return Invalid("unknown mark \"" + std::string(words[i]) + "\"");
    }
  }
  return parsed;
}

std::optional<RunMap> ReadKnownCourse(const std::string& driver_dir, std::string_view program,
                                      std::string_view profile) {
  // Never waited on, whatever stands at its name; a courses file is a few
  // lines a cartoon.
  constexpr std::size_t kMostBytes = 1 << 20;
  const Expected<std::vector<std::uint8_t>> bytes =
      ReadWholeFile(driver_dir + "/" + kCourseFileName, kMostBytes);
  if (!bytes) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, end - at);
    // Steps over the newline. After a last line without one, this lies past the text's size and
    // ends the loop.
    at = end + 1;
    if (line.empty() || line[0] == '#') continue;
    Expected<CourseLine> parsed = ParseCourseLine(line);
    // The first matching line that parses wins; a broken one does not hide a good one further
    // down.
    if (parsed && parsed->program == program && parsed->profile == profile) {
      return std::move(parsed->course);
    }
  }
  return std::nullopt;
}

}  // namespace pc
