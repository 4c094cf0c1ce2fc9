// The still landscape by night on the 640 x 350 screen: the black sky of the
// background, green ground from row 150 down hatched with thin back-slanted
// lines, and a red house with one round window, black, under a brown roof
// whose ridge reaches into the sky.
#pragma once

namespace cloudnight {

// Clears the page and paints ground, house, window pane and roof. Leaves
// colour 6 and brown solid fill in force.
void DrawScene();

// Fills the round window pane yellow, bounded by its red outline. Leaves
// yellow solid fill in force.
void LightWindow();

}  // namespace cloudnight
