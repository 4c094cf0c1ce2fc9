// Which subtitles the window shows: English, Russian (the texts' originals
// and the captions in Russian) or none. Alt+C turns them off and back on in
// the language last shown; Alt+Shift+C goes English, Russian, off, English.
// The window keeps the choice between runs as `subtitles=en|ru|off`.
#pragma once

#include <optional>
#include <string_view>

namespace pc {

enum class SubtitleLanguage { kEnglish, kRussian };

class SubtitleChoice {
 public:
  SubtitleChoice() = default;
  static SubtitleChoice Off(SubtitleLanguage last = SubtitleLanguage::kEnglish) {
    return SubtitleChoice(false, last);
  }
  static SubtitleChoice On(SubtitleLanguage language) { return SubtitleChoice(true, language); }

  bool on() const { return on_; }
  SubtitleLanguage language() const { return language_; }

  // Alt+C.
  SubtitleChoice Toggled() const { return SubtitleChoice(!on_, language_); }
  // Alt+Shift+C.
  SubtitleChoice Cycled() const;

  // "en", "ru" or "off"; nothing for another text.
  static std::optional<SubtitleChoice> Parse(std::string_view text);
  std::string_view name() const;

  friend bool operator==(const SubtitleChoice&, const SubtitleChoice&) = default;

 private:
  SubtitleChoice(bool on, SubtitleLanguage language) : on_(on), language_(language) {}
  bool on_ = false;
  SubtitleLanguage language_ = SubtitleLanguage::kEnglish;
};

}  // namespace pc
