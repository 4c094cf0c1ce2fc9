// How far the bun rolls after each pass, by where it is on its path.
#pragma once

#include <cstdint>

namespace bun {

// The five speed rules, applied one after another, each testing the pathX
// that the rules before it left: down the road (pathX <= 285: +7, +4), onto
// the bridge (285..310: +5, -1, the face rises), across it (310..340: +4,
// +2), off it (340..365: +3, +3) and on down the road (>= 365: +6, +4). At
// the four pathX values where a step lands in the next rule's range, both
// rules apply in one pass.
void ApplySpeedRules(std::int16_t& pathX, std::int16_t& pathY);

}  // namespace bun
