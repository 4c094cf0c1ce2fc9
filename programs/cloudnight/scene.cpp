#include "scene.h"

#include <pc/graph.h>

#include <cstdint>

namespace cloudnight {
namespace {

// The house stands in the screen's right half, its left wall at GetMaxX div
// 2; the window's centre is 75 pixels right of it.
constexpr std::int16_t kWindowDx = 75;
constexpr std::int16_t kWindowY = 210;
constexpr std::uint16_t kWindowRadius = 20;

// The hatch's 0 bits are drawn black, the sky's colour. The outline's top
// row 150 stays solid green.
void DrawGround() {
  pc::SetColor(pc::Green);
  pc::Rectangle(0, 150, pc::GetMaxX(), pc::GetMaxY());
  pc::SetFillStyle(pc::LtBkSlashFill, pc::Green);
  pc::FloodFill(20, 170, pc::Green);
}

void FillWindow(std::uint16_t color) {
  pc::SetFillStyle(pc::SolidFill, color);
  pc::FloodFill(pc::GetMaxX() / 2 + kWindowDx, kWindowY, pc::Red);
}

void DrawHouseWall() {
  const std::int16_t houseX = pc::GetMaxX() / 2;
  pc::SetColor(pc::Red);
  pc::Rectangle(houseX, 165, houseX + 150, 250);
  pc::Circle(houseX + kWindowDx, kWindowY, kWindowRadius);
  pc::SetFillStyle(pc::SolidFill, pc::Red);
  pc::FloodFill(houseX + 1, 170, pc::Red);
  FillWindow(pc::Black);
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

void DrawScene() {
  pc::ClearDevice();
  DrawGround();
  DrawHouseWall();
  DrawRoof();
}

void LightWindow() {
  FillWindow(pc::Yellow);
}

}  // namespace cloudnight
