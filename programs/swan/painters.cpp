#include "painters.h"

#include <pc/graph.h>

#include <array>
#include <cstdint>

namespace swan {
namespace {

// A whole ellipse drawn as a sector from 0 to 360 degrees.
struct Oval {
  std::int16_t x, y;
  std::uint16_t xradius, yradius;
};

// Two rows of three: the upper row's tops at row 100 make the skyline's three
// humps, and together the six cover the screen below it.
constexpr auto kHills = std::to_array<Oval>({
    {80, 200, 200, 100},
    {280, 200, 200, 100},
    {480, 200, 200, 100},
    {80, 300, 200, 100},
    {280, 300, 200, 100},
    {480, 300, 200, 100},
});

constexpr Oval kLake{300, 245, 230, 100};

constexpr pc::PointType kSunCentre{580, 50};
constexpr std::uint16_t kSunRadius = 25;

// Body, head and beak, in white.
constexpr auto kSwanWhite = std::to_array<Oval>({
    {146, 260, 35, 15},
    {178, 210, 9, 6},
    {185, 215, 6, 2},
});

constexpr Oval kSwanEye{178, 210, 1, 1};

void DrawOval(const Oval& oval) {
  pc::Sector(oval.x, oval.y, 0, 360, oval.xradius, oval.yradius);
}

// Outlines and solid fills both in `colour`.
void PaintIn(pc::ColorIndex colour) {
  pc::SetColor(colour);
  pc::SetFillStyle(pc::SolidFill, colour);
}

}  // namespace

void DrawBorder() {
  pc::SetColor(pc::LightRed);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::ViewPortType view;
  pc::GetViewSettings(view);
  pc::Rectangle(0, 0, static_cast<std::int16_t>(view.x2 - view.x1),
                static_cast<std::int16_t>(view.y2 - view.y1));
}

void DrawBackground() {
  PaintIn(pc::LightCyan);
  // Laid out for a taller screen: the bar is cut off at the screen's last
  // column and row, so it covers the frame's right and bottom sides too.
  pc::Bar(1, 1, 640, 480);

  PaintIn(pc::LightGreen);
  for (const Oval& hill : kHills) DrawOval(hill);

  // PieSlice makes the vertical radius fit the screen's aspect ratio.
  PaintIn(pc::Yellow);
  pc::PieSlice(kSunCentre.x, kSunCentre.y, 0, 360, kSunRadius);

  PaintIn(pc::Blue);
  DrawOval(kLake);
}

void DrawScene() {
  DrawBorder();
  DrawBackground();
}

void DrawSwan() {
  PaintIn(pc::White);
  for (const Oval& part : kSwanWhite) DrawOval(part);
  pc::Bar(175, 210, 179, 260);  // the neck

  PaintIn(pc::Black);
  DrawOval(kSwanEye);
  pc::SetColor(pc::White);
}

}  // namespace swan
