#include "scene.h"

#include <pc/graph.h>

#include <array>

namespace cloudsun {
namespace {

constexpr std::int16_t kSkyRegister = 57;

// The house stands in the screen's right half; x offsets are from its left
// wall at GetMaxX div 2.
struct WindowOutline {
  std::int16_t left, top, right, bottom;
  // Its pane is filled from one pixel right of its left side, 10 rows down.
  std::int16_t SeedX() const { return left + 1; }
  std::int16_t SeedY() const { return top + 10; }
};

constexpr std::array<WindowOutline, 2> kWindows = {{{20, 180, 50, 210}, {70, 200, 100, 230}}};

void DrawGround() {
  pc::SetColor(pc::Green);
  pc::Rectangle(0, 150, pc::GetMaxX(), pc::GetMaxY());
  pc::SetFillStyle(pc::SolidFill, pc::Green);
  pc::FloodFill(20, 170, pc::Green);
}

// Its bottom outline repaints the ground's top row 150.
void DrawSky() {
  pc::SetColor(pc::LightBlue);
  pc::Rectangle(0, 0, pc::GetMaxX(), 150);
  pc::SetFillStyle(pc::SolidFill, pc::LightBlue);
  pc::FloodFill(20, 20, pc::LightBlue);
}

void DrawHouseWall() {
  const std::int16_t houseX = pc::GetMaxX() / 2;
  pc::SetColor(pc::Red);
  pc::Rectangle(houseX, 165, houseX + 150, 250);
  for (const WindowOutline& w : kWindows) {
    pc::Rectangle(houseX + w.left, w.top, houseX + w.right, w.bottom);
  }
  pc::SetFillStyle(pc::SolidFill, pc::Red);
  pc::FloodFill(houseX + 1, 170, pc::Red);
}

// Its base repaints the top of the wall's outline, in brown.
void DrawRoof() {
  const std::int16_t houseX = pc::GetMaxX() / 2;
  pc::SetColor(pc::Brown);
  pc::MoveTo(houseX, 165);
  pc::LineRel(150, 0);
  pc::LineRel(-75, -25);
  pc::LineRel(-75, 25);
  pc::SetFillStyle(pc::SolidFill, pc::Brown);
  pc::FloodFill(houseX + 75, 150, pc::Brown);
}

}  // namespace

void SetSkyShade(std::int16_t shade) {
  pc::SetRGBPalette(kSkyRegister, 50 - shade, 50 - shade, 25);
}

void DrawScene() {
  pc::ClearDevice();
  DrawGround();
  DrawSky();
  DrawHouseWall();
  PaintWindows(pc::Cyan);
  DrawRoof();
}

void PaintWindows(std::uint16_t color) {
  const std::int16_t houseX = pc::GetMaxX() / 2;
  pc::SetFillStyle(pc::SolidFill, color);
  for (const WindowOutline& w : kWindows) {
    pc::FloodFill(houseX + w.SeedX(), w.SeedY(), pc::Red);
  }
}

}  // namespace cloudsun
