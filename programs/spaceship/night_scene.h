// The spaceship cartoon's background: a black sky with a fixed field of 100
// coloured stars, a blue quarter disc hanging from the top right corner, a
// light grey ground over the lower third with a flat horizon ellipse, and four
// crater outlines on the ground, laid out from GetMaxX and GetMaxY.
//
// InitStars draws the star field from the run time's generator, once, after
// graphics start-up and before any drawing. The generator is never seeded, so
// the field (and every later number drawn) is the same on every run.
//
// DrawNightScene(page) makes `page` the active page, for itself and for the
// ship and texts painted after it, and repaints the whole background there
// from a full clear. It leaves colour 15, solid one-pixel lines and
// EmptyFill in colour 0 in force.
#pragma once

#include <cstdint>

namespace spaceship {

void InitStars();
void DrawNightScene(std::int16_t page);

}  // namespace spaceship
