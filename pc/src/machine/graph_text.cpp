// Graphics text: OutText at the current position, OutTextXY at a point.
#include "machine/graph_state.h"
#include "pc/graph.h"

namespace pc {

namespace {

TextDrawn Draw(GraphState& g, int x, int y, std::string_view text) {
  raster::Surface s = g.surface();
  const TextFonts fonts{&g.driver.font, g.stroke_loaded ? &g.stroke : nullptr};
  TextStyle style = g.text;
  if (style.font == TriplexFont && fonts.stroke == nullptr)
    style = {0, style.direction, 1, style.horiz, style.vert};
  TextDrawn drawn = DrawText(s, {x, y}, text, style, g.draw_color(), fonts);
  g.Drew(drawn.touch);
  return drawn;
}

}  // namespace

void OutText(std::string_view text) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  const TextDrawn drawn = Draw(g, g.cp_x, g.cp_y, text);
  if (g.text.horiz == LeftText && g.text.direction == HorizDir) g.cp_x += drawn.advance;
}

void OutTextXY(std::int16_t x, std::int16_t y, std::string_view text) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  Draw(g, x, y, text);
}

}  // namespace pc
