#include <pc/graph.h>
#include <pc/types.h>

#include <array>
#include <cstdint>

#include "bun.h"
#include "solid_paint.h"

namespace bun {
namespace {

struct Segment {
  std::int16_t x1, y1, x2, y2;
};

// The bridge in dark grey: an arch on each bank, the lines that join them,
// and the seeds of the fills that close it, in drawing order.
constexpr std::array<pc::PointType, 2> kArchCentres = {{{363, 278}, {277, 245}}};
constexpr std::uint16_t kArchStart = 35;
constexpr std::uint16_t kArchEnd = 205;
constexpr std::uint16_t kArchRadius = 30;
constexpr std::array<Segment, 3> kBridgeLines = {{
    {336, 290, 251, 257},
    {387, 260, 302, 228},
    {370, 248, 290, 218},
}};
constexpr std::array<pc::PointType, 4> kBridgeSeeds = {
    {{280, 250}, {340, 240}, {370, 250}, {300, 224}}};

constexpr std::array<pc::PointType, 3> kApples = {{{255, 40}, {245, 75}, {270, 90}}};

// A band across the screen between two parallel lines in `colour`, the upper
// one from (0, leftY) to (w, rightY) and the lower one `width` rows below it,
// filled from `seed` up to pixels of `colour`.
void DrawBand(std::uint16_t colour, std::int16_t w, std::int16_t leftY, std::int16_t rightY,
              std::int16_t width, pc::PointType seed) {
  pc::SetColor(colour);
  pc::Line(0, leftY, w, rightY);
  pc::Line(0, leftY + width, w, rightY + width);
  pc::SetFillStyle(pc::SolidFill, colour);
  pc::FloodFill(seed.x, seed.y, colour);
}

}  // namespace

void Bun::DrawRoadAndRiver() {
  const std::int16_t w = pc::GetMaxX();
  const std::int16_t h = pc::GetMaxY();
  const std::int16_t q = h / 4;
  // Colour 0 shows green from now on: the field.
  pc::SetBkColor(pc::Green);
  // The road's lower edge starts below the screen.
  DrawBand(pc::DarkGray, w, h - 65, 15, 90, {5, static_cast<std::int16_t>(h - 20)});
  // Only blue bounds the river's fill, so the river runs across the road.
  DrawBand(pc::Blue, w, q, 3 * q, 40, {5, static_cast<std::int16_t>(q + 20)});
}

void Bun::DrawBridge() {
  pc::SetColor(pc::DarkGray);
  for (const pc::PointType& c : kArchCentres) {
    pc::Ellipse(c.x, c.y, kArchStart, kArchEnd, kArchRadius, kArchRadius);
  }
  for (const Segment& s : kBridgeLines) pc::Line(s.x1, s.y1, s.x2, s.y2);
  // Each fill turns its region dark grey up to the bridge outline and the road.
  pc::SetFillStyle(pc::SolidFill, pc::DarkGray);
  for (const pc::PointType& p : kBridgeSeeds) pc::FloodFill(p.x, p.y, pc::DarkGray);
}

void Bun::DrawTree() {
  SetSolidPaint(pc::Brown);
  pc::Bar(250, 130, 260, 160);
  // The crown's dots lie on colour 0, which shows the field's green.
  pc::SetColor(pc::LightGreen);
  pc::SetFillStyle(pc::CloseDotFill, pc::LightGreen);
  pc::FillEllipse(255, 70, 30, 60);
  SetSolidPaint(pc::Red);
  for (const pc::PointType& a : kApples) pc::FillEllipse(a.x, a.y, 5, 5);
}

}  // namespace bun
