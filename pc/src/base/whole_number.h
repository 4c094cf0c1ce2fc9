// WholeNumber: a text that is a whole number and nothing else ("12", "-3";
// not "", "1.5", " 7" or "9x"), or none, for the readers of settings, tables
// and the courses file.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace pc {

template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace pc
