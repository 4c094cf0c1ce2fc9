/*
 * Writes, parses and steps through the speeds of kSpeeds. The names come from that table, while
 * the decimal forms need their own rows in ParseSpeed.
 */
#include "timeline/speed.h"

#include <algorithm>
#include <utility>

namespace pc {

std::string SpeedText(Speed speed) {
  if (speed.den == 1) return std::to_string(speed.num);
  return std::to_string(speed.num) + "/" + std::to_string(speed.den);
}

Expected<Speed> ParseSpeed(std::string_view text) {
  // The fractions of the table as decimals too.
  constexpr std::pair<std::string_view, Speed> kDecimals[] = {{"0.25", {1, 4}}, {"0.5", {1, 2}}};
  std::string_view bare = text;
  // One trailing x is dropped: "2x" is read as "2", but "2xx" becomes "2x" and is refused. The
  // error quotes the text as it was given.
  if (!bare.empty() && (bare.back() == 'x' || bare.back() == 'X')) bare.remove_suffix(1);
  for (const Speed speed : kSpeeds) {
    if (bare == SpeedText(speed)) return speed;
  }
  for (const auto& [decimal, speed] : kDecimals) {
    if (bare == decimal) return speed;
  }
  return Invalid("speed \"" + std::string(text) + "\" is not one of " + SpeedList());
}

std::string SpeedList(std::string_view separator) {
  std::string names;
  for (const Speed speed : kSpeeds) {
    if (!names.empty()) names += separator;
    names += SpeedText(speed);
  }
  return names;
}

Speed FasterSpeed(Speed speed) {
  const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), speed);
  // A speed outside the table comes back unchanged, like the last one. Testing for end() first
  // keeps at + 1 from stepping past it.
  return at == kSpeeds.end() || at + 1 == kSpeeds.end() ? speed : *(at + 1);
}

Speed SlowerSpeed(Speed speed) {
  const auto at = std::find(kSpeeds.begin(), kSpeeds.end(), speed);
  return at == kSpeeds.end() || at == kSpeeds.begin() ? speed : *(at - 1);
}

}  // namespace pc
