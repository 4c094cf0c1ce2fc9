#include "landscape.h"

#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>

#include <array>
#include <string>

#include "fish.h"

namespace river {
namespace {

// Passed by reference to InitGraph. The mode is never assigned and keeps its
// start value 0, VGALo.
std::int16_t graphDriver;
std::int16_t graphMode;

struct Segment {
  std::int16_t x1, y1, x2, y2;
};

// The seated animal seen from behind, white, in drawing order: ears, head,
// shoulders, flanks, haunches and paws; the tail runs down to the ice's lower
// border (row 159) and its tip is a rhombus in the river, open at the top.
constexpr std::array<Segment, 51> kAnimalOutline = {{
    {250, 140, 260, 140}, {260, 140, 260, 130}, {260, 130, 270, 120}, {270, 120, 290, 120},
    {290, 120, 280, 120}, {280, 120, 280, 80},  {280, 80, 290, 70},   {290, 70, 300, 70},
    {300, 70, 300, 60},   {300, 60, 290, 50},   {290, 50, 290, 30},   {290, 30, 300, 20},
    {300, 20, 300, 30},   {300, 30, 305, 10},   {305, 10, 310, 20},   {310, 20, 310, 30},
    {310, 20, 330, 20},   {330, 20, 330, 30},   {330, 20, 335, 10},   {335, 10, 340, 20},
    {340, 20, 350, 30},   {350, 30, 350, 50},   {340, 20, 340, 30},   {350, 50, 340, 60},
    {340, 60, 340, 70},   {340, 70, 350, 70},   {350, 70, 360, 80},   {360, 80, 360, 120},
    {360, 120, 350, 120}, {350, 120, 340, 130}, {360, 120, 370, 120}, {370, 120, 380, 130},
    {380, 130, 380, 140}, {380, 140, 390, 140}, {290, 120, 300, 130}, {390, 140, 390, 150},
    {390, 150, 360, 150}, {360, 150, 350, 140}, {350, 140, 340, 150}, {340, 150, 330, 150},
    {330, 150, 330, 159}, {330, 160, 340, 170}, {340, 170, 320, 190}, {320, 190, 300, 170},
    {300, 170, 310, 160}, {310, 159, 310, 150}, {310, 150, 300, 150}, {300, 150, 290, 140},
    {290, 140, 280, 150}, {280, 150, 250, 150}, {250, 150, 250, 140},
}};

// Light-cyan mountain ridges on the left of the sky.
constexpr std::array<Segment, 8> kMountains = {{
    {0, 50, 24, 70},
    {10, 60, 47, 20},
    {47, 20, 105, 50},
    {72, 70, 136, 35},
    {134, 35, 166, 35},
    {165, 35, 200, 70},
    {191, 60, 250, 50},
    {250, 50, 289, 70},
}};

// Black footprints down the bank, left and right foot in turn.
constexpr std::array<pc::PointType, 9> kFootprints = {{
    {400, 74},
    {410, 79},
    {400, 82},
    {410, 87},
    {400, 90},
    {410, 95},
    {400, 98},
    {410, 101},
    {400, 108},
}};

void DrawSegment(const Segment& s) {
  pc::Line(s.x1, s.y1, s.x2, s.y2);
}

}  // namespace

void GraphicsPart() {
  graphDriver = pc::VGA;
  const std::string driverDirectory = pc::DriverDirectory();
  pc::InitGraph(graphDriver, graphMode, driverDirectory);
  pc::ClearDevice();
  DrawLandscape();
  pc::SetActivePage(1);
  DrawLandscape();
  pc::SetVisualPage(1);
  pc::Delay(60000);
  SwimLeftToRight();
  PauseBetweenPasses();
  SwimRightToLeft();
  pc::CloseGraph();
}

void DrawLandscape() {
  pc::SetVisualPage(0);

  // The river's top edge, then sky and river blue: no brown pixel exists yet,
  // so this fill covers the whole page.
  pc::SetColor(pc::Blue);
  pc::SetLineStyle(pc::SolidLn, 1, 0);
  pc::Line(0, 160, 639, 160);
  pc::SetFillStyle(pc::SolidFill, pc::Blue);
  pc::FloodFill(1, 180, pc::Brown);

  // The animal, the borders of bank, ice and river, and the horizon.
  pc::SetLineStyle(pc::SolidLn, 2, 0);
  pc::SetColor(pc::White);
  for (const Segment& s : kAnimalOutline) DrawSegment(s);
  pc::Line(0, 110, 280, 110);
  pc::Line(360, 110, 640, 110);
  pc::Line(0, 159, 639, 159);
  pc::Line(0, 70, 292, 70);
  pc::Line(349, 70, 639, 70);

  // Ice, bank and the animal's dark fur.
  pc::SetFillStyle(pc::LtBkSlashFill, pc::LightCyan);
  pc::FloodFill(50, 130, pc::White);
  pc::FloodFill(550, 130, pc::White);
  pc::SetFillStyle(pc::InterleaveFill, pc::LightGray);
  pc::FloodFill(50, 100, pc::White);
  pc::FloodFill(550, 100, pc::White);
  pc::SetFillStyle(pc::WideDotFill, pc::DarkGray);
  pc::FloodFill(251, 141, pc::White);

  // Two track lines along the bank.
  pc::SetColor(pc::DarkGray);
  pc::Line(0, 105, 279, 105);
  pc::Line(361, 105, 640, 105);
  pc::Line(0, 103, 279, 103);
  pc::Line(361, 103, 640, 103);

  pc::SetColor(pc::LightCyan);
  for (const Segment& s : kMountains) DrawSegment(s);

  // Two staggered rows of firs along the horizon, the second one in front.
  for (std::int16_t j = 0; j < 8; ++j) DrawFir(354 + 35 * j, 69);
  for (std::int16_t j = 0; j < 8; ++j) DrawFir(369 + 35 * j, 66);

  // The sun, over the mountain lines.
  pc::SetColor(pc::LightCyan);
  pc::SetFillStyle(pc::SolidFill, pc::Yellow);
  pc::FillEllipse(110, 20, 30, 15);

  // Huts, two with smoke. Pattern 18 does not exist: the call is rejected and
  // the puffs keep the huts' brown CloseDotFill.
  DrawHut(20, 97);
  pc::SetColor(pc::White);
  pc::SetFillStyle(18, pc::White);
  pc::FillEllipse(31, 60, 6, 1);
  pc::FillEllipse(130, 56, 6, 1);
  DrawHut(70, 100);
  DrawHut(120, 92);

  // Footprints: the black pattern on black is solid black.
  pc::SetColor(pc::Black);
  pc::SetFillStyle(pc::BkSlashFill, pc::Black);
  for (const pc::PointType& p : kFootprints) pc::FillEllipse(p.x, p.y, 2, 1);
}

void DrawFir(std::int16_t x, std::int16_t y) {
  pc::SetColor(pc::Green);
  pc::SetFillStyle(pc::SolidFill, pc::LightCyan);
  for (std::int16_t k = 0; k < 3; ++k) {
    const std::int16_t b = y - 5 * k;
    pc::Line(x, b, x + 9, b - 5);
    pc::Line(x + 9, b - 5, x + 18, b);
    pc::Line(x, b, x + 18, b);
    pc::FloodFill(x + 7, b - 3, pc::Green);
  }
}

void DrawHut(std::int16_t x, std::int16_t y) {
  pc::SetColor(pc::Brown);
  pc::Line(x, y, x + 15, y);
  pc::Line(x + 10, y, x + 25, y);
  pc::Line(x + 25, y, x + 25, y - 15);
  pc::Line(x + 25, y - 15, x + 15, y - 25);
  pc::Line(x + 15, y - 25, x + 7, y - 25);
  pc::Line(x + 7, y - 25, x, y - 15);
  pc::Line(x, y - 15, x, y);
  pc::Line(x, y - 15, x + 15, y - 15);
  pc::Line(x + 15, y - 15, x + 15, y);
  pc::Line(x + 15, y - 15, x + 7, y - 25);
  pc::Line(x + 15, y - 15, x + 25, y - 15);
  pc::Line(x + 10, y - 25, x + 10, y - 30);
  pc::Line(x + 10, y - 30, x + 12, y - 30);
  pc::Line(x + 12, y - 30, x + 12, y - 25);

  // Gable, roof side, chimney, front wall, side wall.
  pc::SetFillStyle(pc::CloseDotFill, pc::Brown);
  pc::FloodFill(x + 11, y - 17, pc::Brown);
  pc::FloodFill(x + 15, y - 17, pc::Brown);
  pc::FloodFill(x + 11, y - 29, pc::Brown);
  pc::FloodFill(x + 11, y - 14, pc::Brown);
  pc::FloodFill(x + 17, y - 14, pc::Brown);

  // The window.
  pc::SetColor(pc::Yellow);
  pc::Line(x + 5, y - 5, x + 5, y - 10);
  pc::Line(x + 5, y - 10, x + 10, y - 10);
  pc::Line(x + 10, y - 10, x + 10, y - 5);
  pc::Line(x + 10, y - 5, x + 5, y - 5);
}

}  // namespace river
