/*
 * Advances the path position by amounts picked from the range pathX lies in.
 */
#include "speed_rules.h"

#include <array>
#include <cstdint>
#include <limits>

namespace bun {
namespace {

struct SpeedRule {
  std::int16_t from, to;  // the pathX range, both ends included
  std::int16_t dx, dy;
};

constexpr std::int16_t kNoBound = std::numeric_limits<std::int16_t>::max();

constexpr std::array<SpeedRule, 5> kSpeedRules = {{
    {-kNoBound - 1, 285, 7, 4},
    {285, 310, 5, -1},
    {310, 340, 4, 2},
    {340, 365, 3, 3},
    {365, kNoBound, 6, 4},
}};

}  // namespace

void ApplySpeedRules(std::int16_t& pathX, std::int16_t& pathY) {
  // Later rules test the pathX already moved, so one call can apply two: 281 becomes 288, then
  // 293, and pathY gains 4 - 1 = 3.
  for (const SpeedRule& rule : kSpeedRules) {
    if (rule.from <= pathX && pathX <= rule.to) {
      pathX = static_cast<std::int16_t>(pathX + rule.dx);
      pathY = static_cast<std::int16_t>(pathY + rule.dy);
    }
  }
}

}  // namespace bun
