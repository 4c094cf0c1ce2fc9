// The graphics library's settings: screen size, pages, palette, colours,
// line, fill and text styles.
#include "machine/graph_state.h"
#include "pc/graph.h"

namespace pc {

namespace {

// Finds and loads the stroked font once; its result stays for later calls.
void LoadStroke(GraphState& g) {
  // A failed load leaves the flag false, so the next request for the triplex font looks for the
  // file again; after a success this returns at once.
  if (g.stroke_loaded) return;
  Expected<StrokeFont> font = LoadStrokeFont(FindGraphicsFile(g.driver_dir, kTriplexFileName));
  g.stroke_loaded = static_cast<bool>(font);
  if (!font) {
    // A missing file and a file that cannot be used give different codes; SetTextStyle copies the
    // code into the result the program reads.
    g.stroke_status = font.error().kind == Error::Kind::kMissing ? grFontNotFound : grInvalidFont;
    return;
  }
  g.stroke_status = grOk;
  g.stroke = std::move(*font);
}

}  // namespace

void ClearDevice() {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  // Clearing goes through Paint like any drawing, so it touches the active page, is charged by the
  // pixels written, and is replayed by a ghost run.
  g.Paint([](raster::Surface& s) { return raster::ClearSurface(s, 0); });
  g.cp_x = g.cp_y = 0;
  Machine::Get().subtitles().ScreenCleared();
}

std::int16_t GetMaxX() {
  const GraphState& g = Graph();
  // The largest coordinate, not the width: a mode 640 pixels wide gives 639. Without a started
  // mode the answer is 0 and the program is not halted.
  return g.active ? static_cast<std::int16_t>(Machine::Get().card().mode().width - 1) : 0;
}

std::int16_t GetMaxY() {
  const GraphState& g = Graph();
  return g.active ? static_cast<std::int16_t>(Machine::Get().card().mode().height - 1) : 0;
}

std::uint16_t GetBkColor() {
  return Graph().bk_color;
}

void SetBkColor(std::uint16_t color) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine& m = Machine::Get();
  m.ChargeCall();
  g.bk_color = color & 15;
  // No pixel is rewritten: attribute 0 is pointed at the driver's palette entry for the colour,
  // which changes every pixel of value 0 at once. Colour 17 was masked to 1 above, and GetBkColor
  // gives back that 1.
  m.card().palette().SetAttribute(0, g.driver.palette[g.bk_color]);
  m.Emit(BkColorEvent{g.bk_color});
}

void GetViewSettings(ViewPortType& view) {
  view = {0, 0, GetMaxX(), GetMaxY(), true};
}

void SetActivePage(std::uint16_t page) {
  Graph().RequireGraphics();
  Machine& m = Machine::Get();
  m.ChargeCall();
  m.card().SetActivePage(page);
}

void SetVisualPage(std::uint16_t page) {
  Graph().RequireGraphics();
  Machine& m = Machine::Get();
  m.ChargeCall();
  m.card().SetVisualPage(page);
  // The page is read back from the card, so the event tells what the card holds after the call,
  // not the argument.
  m.Emit(VisualPageEvent{m.card().visual_page()});
}

void SetRGBPalette(std::int16_t reg, std::int16_t red, std::int16_t green, std::int16_t blue) {
  Graph().RequireGraphics();
  Machine& m = Machine::Get();
  m.ChargeCall();
  // Each component keeps its low six bits, so values wrap and are not clamped: 64 becomes 0 and -1
  // becomes 63. The event carries the masked values, the same ones the DAC got.
  const DacEntry entry{static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                       static_cast<std::uint8_t>(blue & 63)};
  m.card().palette().SetDac(reg & 255, entry);
  m.Emit(PaletteEvent{reg & 255, entry.r, entry.g, entry.b});
}

void SetAspectRatio(std::uint16_t xasp, std::uint16_t yasp) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  g.xasp = xasp;
  g.yasp = yasp;
}

void GetAspectRatio(std::uint16_t& xasp, std::uint16_t& yasp) {
  xasp = Graph().xasp;
  yasp = Graph().yasp;
}

void SetColor(std::uint16_t color) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  // The low byte is kept as given and reduced when drawing: after SetColor(17), GetColor returns
  // 17 while draw_color() gives 1.
  g.color = static_cast<std::uint8_t>(color & 0xFF);
}

std::uint16_t GetColor() {
  return Graph().color;
}

void SetLineStyle(std::uint16_t style, std::uint16_t pattern, std::uint16_t thickness) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  // Checked before any field is written, so a refused call leaves the former style whole and
  // changes just the result code.
  if (style > UserBitLn || thickness > 3) {
    g.result = grError;
    return;
  }
  g.line_style = style;
  g.line_pattern = pattern;
  g.line_thickness = thickness;
  // The caller's pattern counts for UserBitLn alone; other styles take the raster's own, though
  // line_pattern above still keeps what was passed.
  g.line.pattern = style == UserBitLn ? pattern : raster::LineStylePattern(style);
  // 0 and 1 are one pixel wide; 2 too, as the card has no two-pixel pen.
  g.line.width = thickness == ThickWidth ? 3 : 1;
}

void SetFillStyle(std::uint16_t pattern, std::uint16_t color) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  if (pattern > CloseDotFill) {
    g.result = grError;
    return;
  }
  g.fill_pattern = pattern;
  g.fill = {raster::FillPatternBits(pattern), static_cast<std::uint8_t>(color & 15)};
}

void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  if (font > TriplexFont) {
    g.result = grInvalidFontNum;
    return;
  }
  g.text.direction = direction == VertDir ? VertDir : HorizDir;
  g.text.font = font;
  // Sizes are clamped to 1..10: 0 becomes 1 and 12 becomes 10.
  g.text.size = size < 1 ? 1 : (size > 10 ? 10 : size);
  if (font == TriplexFont) {
    LoadStroke(g);
    // Without a usable stroked font the text falls back on the default font at size 1, while the
    // direction set above stays.
    if (!g.stroke_loaded) {
      g.result = g.stroke_status;
      g.text.font = DefaultFont;
      g.text.size = 1;
    }
  }
}

void SetTextJustify(std::uint16_t horiz, std::uint16_t vert) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  if (horiz > RightText || vert > TopText) {
    g.result = grError;
    return;
  }
  g.text.horiz = horiz;
  g.text.vert = vert;
}

}  // namespace pc
