#include "night_scene.h"

#include <pc/graph.h>
#include <pc/runtime.h>

#include <array>

namespace spaceship {
namespace {

struct Star {
  std::int16_t x;
  std::int16_t y;
  std::int16_t color;
};

constexpr int kStarCount = 100;

// Filled once by InitStars, only read afterwards.
std::array<Star, kStarCount> stars{};

}  // namespace

void InitStars() {
  for (Star& star : stars) {
    star.x = static_cast<std::int16_t>(pc::Random(pc::GetMaxX()));
    star.y = static_cast<std::int16_t>(pc::Random(pc::GetMaxY() - pc::GetMaxY() / 3));
    star.color = static_cast<std::int16_t>(pc::Random(15));
  }
}

void DrawNightScene(std::int16_t page) {
  const std::int16_t maxX = pc::GetMaxX();
  const std::int16_t maxY = pc::GetMaxY();
  const std::int16_t horizonY = maxY - maxY / 3;

  // Page 2 lies beyond the mode's two pages: the card takes it as page 0, in view.
  pc::SetActivePage(page);
  pc::SetFillStyle(pc::SolidFill, pc::Black);
  pc::Bar(0, 0, maxX, maxY);
  for (const Star& star : stars) pc::PutPixel(star.x, star.y, star.color);

  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetColor(pc::Blue);
  pc::SetFillStyle(pc::SolidFill, pc::Blue);
  pc::PieSlice(maxX, 0, 180, 270, maxY / 2);

  pc::SetColor(pc::LightGray);
  pc::SetFillStyle(pc::SolidFill, pc::LightGray);
  pc::FillEllipse(maxX / 2, horizonY, maxX / 2, 5);
  pc::Bar(0, horizonY, maxX, maxY);

  // Craters: black rims, one with a dark grey hollow over the top of its rim.
  pc::SetColor(pc::Black);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetFillStyle(pc::SolidFill, pc::DarkGray);
  pc::Ellipse(maxX - maxX / 6, maxY - maxY / 6 + 10, 0, 360, 80, 15);
  pc::Ellipse(maxX / 4, maxY - maxY / 4 + 6, 0, 360, 60, 10);
  pc::FillEllipse(maxX / 4, maxY - maxY / 4, 50, 8);
  pc::Ellipse(maxX / 8, maxY - maxY / 8 + 6, 0, 360, 30, 5);

  pc::SetColor(pc::White);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetFillStyle(pc::EmptyFill, pc::Black);
}

}  // namespace spaceship
