// The river cartoon's graphics part and its still picture: a winter view over
// a frozen river on the 640 x 200 screen, with mountains, a sun, two rows of
// firs, three huts, footprints on the bank and a large seated animal whose
// tail hangs through the ice into the river.
//
// GraphicsPart starts graphics in VGA/VGALo (the start-up result is not
// examined: if it failed, the first drawing call halts the program), paints
// the landscape on page 0 in view and on page 1 out of sight, shows page 1,
// holds it for a minute, runs the two fish passes and returns to text mode.
//
// DrawLandscape paints the whole picture on the active page from nothing (its
// first fill covers the page) and makes page 0 the visible page. It leaves
// solid one-pixel lines, colour 0 and BkSlashFill in colour 0 in force.
// DrawFir paints a fir whose bottom base runs along row y from x to x + 18;
// DrawHut a hut whose front wall has its bottom-left corner at (x, y).
#pragma once

#include <cstdint>

namespace river {

void GraphicsPart();
void DrawLandscape();
void DrawFir(std::int16_t x, std::int16_t y);
void DrawHut(std::int16_t x, std::int16_t y);

}  // namespace river
