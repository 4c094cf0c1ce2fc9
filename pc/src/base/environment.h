// Settings from the environment, where the launcher puts them (the programs
// take no arguments): each layer reads its own CARTOONS_* variables.
//
//   std::string out = Env("CARTOONS_OUT");              // "" when unset
//   Expected<bool> video = EnvSwitch("CARTOONS_VIDEO");  // an error for "maybe"
//   ReadEnvSwitches({{"CARTOONS_MUTE", &mute}, {"CARTOONS_FULLSCREEN", &fullscreen}});
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "base/expected.h"

namespace pc {

// The variable's value, or "" when it is unset.
inline std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A switch: on for 1, yes, on or true, off for 0, no, off or false (in any
// case), and off when unset or empty; an error naming the variable and
// these words for any other value. Every CARTOONS_* switch is read so.
inline Expected<bool> EnvSwitch(const char* name) {
  constexpr std::string_view kOn[] = {"1", "yes", "on", "true"};
  constexpr std::string_view kOff[] = {"0", "no", "off", "false"};
  const std::string given = Env(name);
  std::string word = given;
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto is_in = [&word](const auto& words) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
  };
  if (word.empty() || is_in(kOff)) return false;
  if (is_in(kOn)) return true;
  return Invalid("bad " + std::string(name) + " \"" + given +
                 "\" (a switch: 1, yes, on or true for on; 0, no, off or false for off)");
}

// Each switch read into its flag; the first error.
inline Expected<Done> ReadEnvSwitches(
    std::initializer_list<std::pair<const char*, bool*>> switches) {
  for (const auto& [name, flag] : switches) {
    const Expected<bool> on = EnvSwitch(name);
    if (!on) return on.error();
    *flag = *on;
  }
  return Done{};
}

}  // namespace pc
