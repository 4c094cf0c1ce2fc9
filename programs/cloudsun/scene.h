// The still landscape by day on the 640 x 350 screen: green ground from row
// 151 down, the sky above it, and a red house with two windows and a brown
// roof whose ridge reaches into the sky.
//
// The sky is colour 9, shown through colour register 57; once SetBkColor(9)
// has made the background (pixel value 0) show that register too, every
// background pixel blends with the sky, and SetSkyShade recolours them all at
// once without repainting.
#pragma once

#include <cstdint>

namespace cloudsun {

// Sets register 57 to red and green 50 - shade, blue 25: shade 0 is the
// afternoon sky, and each step of shade darkens it.
void SetSkyShade(std::int16_t shade);

// Clears the page and paints ground, sky, house, cyan window panes and roof.
// Leaves colour 6 and brown solid fill in force.
void DrawScene();

// Fills both window panes with the colour, bounded by their red outlines.
void PaintWindows(std::uint16_t color);

}  // namespace cloudsun
