#include "ship.h"

#include <pc/console.h>
#include <pc/graph.h>

#include <array>

namespace spaceship {
namespace {

// A straight part of the ship, as offsets from the anchor: drawn thick from
// (x1, y1) to (x2, y2), then its thin core from (x1, y1) to (x2, coreY2).
struct Spar {
  std::int16_t x1, y1, x2, y2, coreY2;
};

constexpr std::array<Spar, 5> kSpars = {{
    {0, 0, 45, -45, -45},       // right antenna arm
    {0, 0, -45, -45, -45},      // left antenna arm
    {-45, -45, -55, -45, -45},  // tip of the left arm
    {0, 0, 0, -50, -40},        // mast; its core stops under the flag
    {55, -45, 60, -45, -45},    // stub behind the dish
}};

// The flag's stripes from the top, each 6 rows from `top` down; a stripe's
// first row covers the last row of the one above.
struct Stripe {
  pc::ColorIndex color;
  std::int16_t top;
};

constexpr std::array<Stripe, 3> kFlag = {{
    {pc::White, -50},
    {pc::Blue, -45},
    {pc::Red, -40},
}};

constexpr int kWheelCount = 5;

void DrawSpars(std::int16_t x, std::int16_t y) {
  pc::SetLineStyle(pc::SolidLn, 0, pc::ThickWidth);
  for (const Spar& s : kSpars) pc::Line(x + s.x1, y + s.y1, x + s.x2, y + s.y2);
  pc::SetColor(pc::LightBlue);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  for (const Spar& s : kSpars) pc::Line(x + s.x1, y + s.y1, x + s.x2, y + s.coreY2);
}

void DrawDishAndDome(std::int16_t x, std::int16_t y) {
  pc::SetColor(pc::White);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetFillStyle(pc::SolidFill, pc::LightBlue);
  pc::Sector(x + 55, y - 45, 90, 270, 10, 8);
  pc::Sector(x, y, 0, 180, 40, 25);
}

void DrawFlag(std::int16_t x, std::int16_t y) {
  for (const Stripe& stripe : kFlag) {
    pc::SetFillStyle(pc::SolidFill, stripe.color);
    pc::Bar(x - 20, y + stripe.top, x, y + stripe.top + 5);
  }
}

void DrawDeck(std::int16_t x, std::int16_t y) {
  pc::SetFillStyle(pc::SolidFill, pc::Blue);
  pc::Rectangle(x - 35, y, x + 35, y + 4);
  pc::Bar(x - 34, y + 1, x + 34, y + 3);
  pc::Rectangle(x - 45, y + 4, x + 45, y + 6);
  pc::Bar(x - 44, y + 5, x + 44, y + 5);
  pc::Bar(x - 44, y + 7, x + 44, y + 10);
}

// The mark turns clockwise on screen: both angles go down by 15 degrees,
// 0 wrapping to 345 and 15 to 360.
void TurnWheelMark() {
  wheelFrom = wheelFrom == 0 ? 345 : wheelFrom - 15;
  wheelTo = wheelTo == 15 ? 360 : wheelTo - 15;
}

void DrawWheel(std::int16_t cx, std::int16_t cy, bool driving) {
  pc::SetColor(pc::White);
  pc::SetFillStyle(pc::SolidFill, pc::Black);
  pc::Sector(cx, cy, 0, 180, 10, 10);

  pc::SetFillStyle(pc::SolidFill, pc::LightBlue);
  pc::Sector(cx, cy, wheelFrom, wheelTo, 8, 7);
  pc::FillEllipse(cx, cy, 8, 7);

  pc::SetColor(pc::Black);
  pc::Sector(cx, cy, wheelFrom, wheelTo, 7, 6);
  pc::FillEllipse(cx, cy, 5, 4);

  if (driving) {
    pc::Sound(50);
    pc::Delay(1);
    pc::NoSound();
    TurnWheelMark();
  }
}

}  // namespace

void DrawShip(std::int16_t x, std::int16_t y, bool driving) {
  DrawSpars(x, y);
  DrawDishAndDome(x, y);
  DrawFlag(x, y);
  DrawDeck(x, y);
  for (int k = 1; k <= kWheelCount; ++k) {
    DrawWheel(static_cast<std::int16_t>(x + 60 - 20 * k), y + 15, driving);
  }
}

}  // namespace spaceship
