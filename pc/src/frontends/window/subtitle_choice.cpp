/*
 * Steps through the subtitle choices and turns them into their setting words and back.
 */
#include "frontends/window/subtitle_choice.h"

namespace pc {

SubtitleChoice SubtitleChoice::Cycled() const {
  if (!on_) return On(SubtitleLanguage::kEnglish);
  if (language_ == SubtitleLanguage::kEnglish) return On(SubtitleLanguage::kRussian);
  // Russian stays the language last shown, so Toggled brings it back.
  return Off(SubtitleLanguage::kRussian);
}

std::optional<SubtitleChoice> SubtitleChoice::Parse(std::string_view text) {
  if (text == "en") return On(SubtitleLanguage::kEnglish);
  if (text == "ru") return On(SubtitleLanguage::kRussian);
  // The word carries no language: Toggled then gives English.
  if (text == "off") return Off();
  return std::nullopt;
}

std::string_view SubtitleChoice::name() const {
  if (!on_) return "off";
  return language_ == SubtitleLanguage::kEnglish ? "en" : "ru";
}

}  // namespace pc
