// The painters of the swan cartoon, on the 640 x 350 screen: a light-red
// frame, a light-cyan sky, six light-green hill ellipses, a yellow sun and a
// blue lake, and a white swan on the lake's left part. Everything is drawn
// with solid fills and solid one-pixel lines.
//
// DrawBackground's sky covers the whole screen but its top row and left
// column, and its hills, reaching past the left edge, cover that column from
// row 108 down: of the frame DrawBorder draws only the top row and the left
// column above the hills stay in view. Each painter sets the colours it uses;
// DrawSwan leaves white as the drawing colour and black as the fill colour.
#pragma once

namespace swan {

// The light-red rectangle along the edges of the viewport.
void DrawBorder();
// Sky, hills, sun and lake.
void DrawBackground();
// DrawBorder, then DrawBackground.
void DrawScene();
// The swan with its body centred at (146, 260), all within (100, 200)-(200, 280).
void DrawSwan();

}  // namespace swan
