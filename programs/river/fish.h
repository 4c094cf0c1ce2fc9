// The river cartoon's fish: a yellow, toothy fish with a red eye and brown
// fins, in rows 163..195 of the river, and its two passes through the river.
//
// The painters paint one fish on the active page at anchor column x: the
// right-facing ones span x + 46 .. x + 136 at most, the left-facing ones
// x - 136 .. x - 42. Phases A and B differ in the tail and side fin, so that
// alternating them beats the fins. They leave colour 15 and SolidFill in
// colour 4 in force.
//
// The passes run with page 1 visible and the landscape on pages 0 and 1. Each
// frame is painted on the hidden page, after a blue oval of river water has
// wiped out the fish that page still holds, and then shown.
//   SwimLeftToRight: 228 frames of 3 s, 3 columns a frame; the animal's tail
//     tip is redrawn before each oval, so it shows whole once the fish passed.
//   PauseBetweenPasses: 10 s with no fish on screen.
//   SwimRightToLeft: 48 frames of 0.5 s, 15 columns a frame; six 50 ms beeps
//     at 12005 Hz while the fish is under the animal.
#pragma once

#include <cstdint>

namespace river {

void DrawFishRightA(std::int16_t x);
void DrawFishRightB(std::int16_t x);
void DrawFishLeftA(std::int16_t x);
void DrawFishLeftB(std::int16_t x);

void SwimLeftToRight();
void PauseBetweenPasses();
void SwimRightToLeft();

}  // namespace river
