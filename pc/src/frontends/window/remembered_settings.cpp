/*
 * Reads and writes the window's settings as key=value text. ParseRememberedSettings splits the
 * text into lines and hands each pair to Take, which checks the value and stores it; the first bad
 * line ends the parse with an error, and no settings are returned. A key that is absent leaves its
 * optional empty, and FormatRememberedSettings writes no line for it, so "not known" survives a
 * round trip. A new setting needs a branch in Take and a line in the formatter.
 */
#include "frontends/window/remembered_settings.h"

#include <optional>

#include "base/whole_number.h"

namespace pc {
namespace {

// The largest coordinate or size taken: far beyond any desktop.
constexpr int kMostPixels = 1 << 16;

// Dropping '\r' lets files with CRLF line ends through. The result is a view into the caller's
// text.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> Number(std::string_view s) {
  const std::optional<int> value = WholeNumber<int>(s);
  // Negative numbers pass here, since a place on the desktop may lie left of or above its origin;
  // size and volume check their own lower bounds.
  if (!value || *value < -kMostPixels || *value > kMostPixels) return std::nullopt;
  return value;
}

// "A<sep>B" as two numbers.
std::optional<std::pair<int, int>> Pair(std::string_view s, char separator) {
  const std::size_t at = s.find(separator);
  if (at == std::string_view::npos) return std::nullopt;
  const std::optional<int> a = Number(s.substr(0, at));
  const std::optional<int> b = Number(s.substr(at + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

std::optional<bool> Switch(std::string_view s) {
  if (s == "1") return true;
  if (s == "0") return false;
  return std::nullopt;
}

// Sets the setting `key` from `value`; an error saying what the key takes.
Expected<Done> Take(RememberedSettings& settings, std::string_view key, std::string_view value) {
  // Builds, for instance: volume takes 0 to 100, not "120". The parser puts the line number in
  // front.
  const auto bad = [&](const char* takes) {
    return Invalid(std::string(key) + " takes " + takes + ", not \"" + std::string(value) + "\"");
  };
  if (key == "size") {
    const auto size = Pair(value, 'x');
    if (!size || size->first < 1 || size->second < 1) return bad("WIDTHxHEIGHT");
    settings.size = PixelSize{size->first, size->second};
  } else if (key == "place") {
    const auto place = Pair(value, ',');
    if (!place) return bad("X,Y");
    settings.place = PixelPoint{place->first, place->second};
  } else if (key == "volume") {
    const std::optional<int> volume = Number(value);
    if (!volume || *volume < 0 || *volume > 100) return bad("0 to 100");
    settings.volume = *volume;
  } else if (key == "filter") {
    const Expected<ScaleFilter> filter = ParseScaleFilter(value);
    if (!filter) return bad("even or nearest");
    settings.filter = *filter;
  } else if (key == "subtitles") {
    // Stored before it is checked; a failed parse leaves it empty, but the error makes the caller
    // drop the settings altogether. The flags below do the same.
    settings.subtitles = SubtitleChoice::Parse(value);
    if (!settings.subtitles) return bad("en, ru or off");
  } else {
    // The three on/off keys share one path through a pointer to their field; null means no key
    // matched, and is tested before anything is written through it.
    std::optional<bool>* flag = key == "fullscreen" ? &settings.fullscreen
                                : key == "mute"     ? &settings.mute
                                : key == "monitor"  ? &settings.monitor
                                                    : nullptr;
    if (flag == nullptr) return Invalid("unknown setting \"" + std::string(key) + "\"");
    *flag = Switch(value);
    if (!*flag) return bad("0 or 1");
  }
  return Done{};
}

}  // namespace

Expected<RememberedSettings> ParseRememberedSettings(std::string_view text) {
  RememberedSettings settings;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack a '\n'. Then end is npos, and end + 1 would wrap to 0, remove nothing
    // and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines and comments are skipped, so the number in an error matches the
    // line in the file.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so later ones belong to the value. "mute=" gives an empty value,
    // which Take refuses. A key given twice keeps its last value.
    const std::size_t equals = line.find('=');
    Expected<Done> taken =
        equals == std::string_view::npos
            ? Expected<Done>(Invalid("\"" + std::string(line) + "\" is not key=value"))
            : Take(settings, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    if (!taken) return Invalid("line " + std::to_string(number) + ": " + taken.error().message);
  }
  return settings;
}

// Values are written unchecked, so they must be within what Take accepts: a volume of 150 would
// make the next parse refuse the whole text.
std::string FormatRememberedSettings(const RememberedSettings& s) {
  std::string text =
      "# The window's settings, kept when it closes: cartoons play's options\n"
      "# say otherwise for one run, and are kept in turn.\n";
  const auto line = [&text](const char* key, const std::string& value) {
    text += std::string(key) + "=" + value + "\n";
  };
  const auto flag = [&](const char* key, const std::optional<bool>& on) {
    // Tests whether the setting is known, not whether it is on: a known false is written as 0.
    if (on) line(key, *on ? "1" : "0");
  };
  if (s.size) line("size", std::to_string(s.size->w) + "x" + std::to_string(s.size->h));
  if (s.place) line("place", std::to_string(s.place->x) + "," + std::to_string(s.place->y));
  flag("fullscreen", s.fullscreen);
  flag("mute", s.mute);
  if (s.volume) line("volume", std::to_string(*s.volume));
  if (s.filter) line("filter", *s.filter == ScaleFilter::kNearest ? "nearest" : "even");
  flag("monitor", s.monitor);
  if (s.subtitles) line("subtitles", std::string(s.subtitles->name()));
  return text;
}

}  // namespace pc
