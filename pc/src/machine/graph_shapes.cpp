// Lines, outlines and filled shapes of the graphics library, over the raster
// algorithms.
#include <vector>

#include "machine/graph_state.h"
#include "pc/graph.h"

namespace pc {

namespace {

// Starts a drawing call.
void Begin(GraphState& g) {
  // The mode check comes first, so a call made without graphics halts before it is charged.
  g.RequireGraphics();
  Machine::Get().ChargeCall();
}

// The vertical radius of a circle: radius x Xasp / Yasp, fraction dropped.
int AspectRadius(const GraphState& g, std::uint16_t radius) {
  // Avoids dividing by zero. Otherwise, with xasp 8333 and yasp 10000, radius 100 gives 83; the
  // product of two 16-bit values still fits in 32 unsigned bits.
  if (g.yasp == 0) return radius;
  return static_cast<int>(static_cast<std::uint32_t>(radius) * g.xasp / g.yasp);
}

// Outlines are solid; only their width follows the line style.
raster::LineStyle ArcStyle(const GraphState& g) {
  return {0xFFFF, g.line.width};
}

}  // namespace

void MoveTo(std::int16_t x, std::int16_t y) {
  GraphState& g = Graph();
  g.RequireGraphics();
  Machine::Get().ChargeCall();
  // Draws nothing; it only sets the point from which the next LineRel starts.
  g.cp_x = x;
  g.cp_y = y;
}

void LineRel(std::int16_t dx, std::int16_t dy) {
  GraphState& g = Graph();
  Begin(g);
  // The end point is cut to 16 bits, so 32767 + 1 wraps to -32768.
  const auto x = static_cast<std::int16_t>(g.cp_x + dx);
  const auto y = static_cast<std::int16_t>(g.cp_y + dy);
  g.Paint([&](raster::Surface& s) {
    return raster::DrawLine(s, {g.cp_x, g.cp_y}, {x, y}, g.draw_color(), g.line);
  });
  // The position moves after Paint, because the drawing reads the old one as its start. It moves
  // outside the drawing function so that a ghost run, which skips that function, still ends at the
  // same point.
  g.cp_x = x;
  g.cp_y = y;
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    return raster::DrawLine(s, {x1, y1}, {x2, y2}, g.draw_color(), g.line);
  });
}

void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    const std::uint8_t c = g.draw_color();
    // The sides run round the rectangle within one Paint, their touches summed, so the whole
    // outline is charged and recorded as a single call. A side begins at the corner where the
    // previous one ended.
    raster::Touch t = raster::DrawLine(s, {x1, y1}, {x2, y1}, c, g.line);
    t += raster::DrawLine(s, {x2, y1}, {x2, y2}, c, g.line);
    t += raster::DrawLine(s, {x2, y2}, {x1, y2}, c, g.line);
    t += raster::DrawLine(s, {x1, y2}, {x1, y1}, c, g.line);
    return t;
  });
}

void Circle(std::int16_t x, std::int16_t y, std::uint16_t radius) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // A full turn from 0 to 360 degrees, with the vertical radius corrected for the pixel shape.
    return raster::DrawEllipseArc(s, {x, y}, 0, 360, radius, AspectRadius(g, radius),
                                  g.draw_color(), ArcStyle(g));
  });
}

void Arc(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
         std::uint16_t radius) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // The angles pass through unchanged; only the vertical radius is derived, as for Circle.
    return raster::DrawEllipseArc(s, {x, y}, start, end, radius, AspectRadius(g, radius),
                                  g.draw_color(), ArcStyle(g));
  });
}

void Ellipse(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
             std::uint16_t xradius, std::uint16_t yradius) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // Both radii are used as given: unlike Circle and Arc, the aspect ratio plays no part.
    return raster::DrawEllipseArc(s, {x, y}, start, end, xradius, yradius, g.draw_color(),
                                  ArcStyle(g));
  });
}

void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t color) {
  GraphState& g = Graph();
  Begin(g);
  // The colour is an argument of its own, independent of SetColor, and is taken modulo 16: 17
  // draws as 1.
  g.Paint([&](raster::Surface& s) { return raster::PutPixel(s, x, y, color & 15); });
}

void Bar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  GraphState& g = Graph();
  Begin(g);
  // Fill only: neither the drawing colour nor the line style is passed, so no outline follows from
  // them.
  g.Paint([&](raster::Surface& s) { return raster::FillRect(s, {x1, y1}, {x2, y2}, g.fill); });
}

void FillEllipse(std::int16_t x, std::int16_t y, std::uint16_t xradius, std::uint16_t yradius) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // The inside takes the fill's pattern and colour, the outline the drawing colour and a solid
    // line of the current width.
    return raster::FillEllipse(s, {x, y}, xradius, yradius, g.fill, g.draw_color(), ArcStyle(g));
  });
}

void Sector(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
            std::uint16_t xradius, std::uint16_t yradius) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // Passes the full line style, pattern included, where the ellipse calls pass the solid
    // ArcStyle.
    return raster::FillSector(s, {x, y}, start, end, xradius, yradius, g.fill, g.draw_color(),
                              g.line);
  });
}

void PieSlice(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
              std::uint16_t radius) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // A Sector whose vertical radius comes from the aspect ratio, so that the slice matches a
    // Circle of the same radius.
    return raster::FillSector(s, {x, y}, start, end, radius, AspectRadius(g, radius), g.fill,
                              g.draw_color(), g.line);
  });
}

void FillPoly(std::span<const PointType> points) {
  GraphState& g = Graph();
  Begin(g);
  g.Paint([&](raster::Surface& s) {
    // The corners are converted inside the drawing function, so a ghost run skips that work too.
    std::vector<raster::Point> corners;
    corners.reserve(points.size());
    for (const PointType& p : points) corners.push_back({p.x, p.y});
    return raster::FillPolygon(s, corners, g.fill, g.draw_color(), g.line);
  });
}

void FloodFill(std::int16_t x, std::int16_t y, std::uint16_t border) {
  GraphState& g = Graph();
  Begin(g);
  // The border is masked to 0..15 like the colours the drawing calls use; unmasked, a border given
  // as 31 could not match pixels drawn with colour 15.
  g.Paint([&](raster::Surface& s) { return raster::FloodFill(s, {x, y}, border & 15, g.fill); });
}

}  // namespace pc
