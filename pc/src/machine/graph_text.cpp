// Graphics text: OutText at the current position, OutTextXY at a point.
#include "machine/graph_state.h"
#include "pc/cp866.h"
#include "pc/graph.h"

namespace pc {

namespace {

// Draws the text; the pixels the current position moves.
int Draw(GraphState& g, int x, int y, std::string_view text) {
  return g.PaintGiving([&](raster::Surface& s) {
    const TextFonts fonts{&g.driver.font, g.stroke_loaded ? &g.stroke : nullptr};
    TextStyle style = g.text;
    if (style.font == TriplexFont && fonts.stroke == nullptr)
      style = {0, style.direction, 1, style.horiz, style.vert};
    const TextDrawn drawn = DrawText(s, {x, y}, text, style, g.draw_color(), fonts);
    return std::pair{drawn.touch, drawn.advance};
  });
}

}  // namespace

void OutText(std::string_view text) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  const int advance = Draw(g, g.cp_x, g.cp_y, text);
  if (g.text.horiz == LeftText && g.text.direction == HorizDir) g.cp_x += advance;
  Machine::Get().subtitles().GraphicsText(text);
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  Draw(g, x, y, text);
  Machine::Get().subtitles().GraphicsText(text);
}

}  // namespace pc
