// The cartoons (programs/cartoons.txt): each one's program name, poster
// moment, title for people and one-line description.
#pragma once

#include <string_view>
#include <vector>

namespace cartoons {

struct Cartoon {
  std::string_view name;
  std::string_view poster;  // a time, e.g. "12s": the frame the poster shows
  std::string_view title;   // e.g. "Two Villages"
  std::string_view description;
};

const std::vector<Cartoon>& Manifest();
// nullptr when no cartoon has this name.
const Cartoon* FindCartoon(std::string_view name);

}  // namespace cartoons
