#include "painters.h"

#include <pc/cp866.h>
#include <pc/graph.h>

#include <array>
#include <cmath>
#include <numbers>

namespace villages {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

constexpr auto kCloudyVillageName = pc::Cp866("Пасмурново");
constexpr auto kSunnyVillageName = pc::Cp866("Солнечное");

pc::PointType Point(int x, int y) {
  return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

}  // namespace

std::int16_t R(long double value) {
  const float stored = static_cast<float>(value);
  return static_cast<std::int16_t>(std::nearbyint(stored));
}

void DrawFrame(std::int16_t frameNumber) {
  DrawVillages(frameNumber);
  DrawLocomotive(frameNumber);
}

void DrawVillages(std::int16_t frameNumber) {
  DrawSkyAndGround(250);
  DrawRainCloud(100, 50, 250, frameNumber);
  DrawHouse(90, 260, 30, cloudyHouseColours);
  DrawHouse(130, 270, 25, cloudyHouseColours);
  pc::SetTextStyle(pc::TriplexFont, pc::HorizDir, 4);
  pc::SetTextJustify(pc::CenterText, pc::CenterText);
  pc::SetColor(pc::Black);
  pc::OutTextXY(100, 130, kCloudyVillageName);
  DrawSun(440, 50, frameNumber);
  DrawHouse(430, 260, 30, sunnyHouseColours);
  DrawHouse(470, 270, 25, sunnyHouseColours);
  pc::SetColor(pc::White);
  pc::OutTextXY(440, 130, kSunnyVillageName);
  DrawTrack(300);
}

void DrawSkyAndGround(std::int16_t h) {
  pc::SetFillStyle(pc::SolidFill, pc::LightBlue);
  pc::Bar(0, 0, pc::GetMaxX(), h - 1);
  pc::SetFillStyle(pc::SolidFill, pc::Green);
  pc::Bar(0, h, pc::GetMaxX(), pc::GetMaxY());
}

void DrawRainCloud(std::int16_t x, std::int16_t y, std::int16_t b, std::int16_t frameNumber) {
  pc::SetFillStyle(pc::SolidFill, pc::Blue);
  pc::Bar(x - 60, y, x + 60, b);

  // Each line starts its dash pattern at its upper end, which moves down one
  // row per frame: the dashes fall one pixel a frame and repeat every 16.
  pc::SetColor(pc::LightGray);
  pc::SetLineStyle(pc::UserBitLn, 0xFF00, pc::NormWidth);
  const int phase = frameNumber % 16;
  for (int i = -10; i <= 10; ++i) {
    const int d = (i % 2 != 0) ? 4 : 0;
    pc::Line(x - 5 * i, y + phase + d, x - 5 * i, b);
  }

  pc::SetFillStyle(pc::SolidFill, pc::DarkGray);
  pc::SetColor(pc::DarkGray);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetAspectRatio(1, 1);
  pc::PieSlice(x - 60, y, 0, 180, 20);
  pc::PieSlice(x - 20, y, 0, 180, 30);
  pc::PieSlice(x + 20, y, 0, 180, 40);
  pc::PieSlice(x + 60, y, 0, 180, 20);
  // The flat underside: half an ellipse four times wider than high.
  pc::SetAspectRatio(1, 4);
  pc::PieSlice(x, y, 180, 360, 80);
}

void DrawSun(std::int16_t x, std::int16_t y, std::int16_t frameNumber) {
  pc::SetColor(pc::Yellow);
  pc::SetFillStyle(pc::SolidFill, pc::Yellow);
  pc::FillEllipse(x, y, 15, 14);

  // Ray i points at angle i/32 of a turn from straight down; a frame shows the
  // rays whose i has the frame's parity.
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  for (int i = 0; i <= 31; ++i) {
    if ((i + frameNumber) % 2 != 0) continue;
    const long double a = i * kPi / 16;
    const float s = static_cast<float>(std::sin(a));
    const float c = static_cast<float>(std::cos(a));
    pc::Line(R(x + 15.0L * s), R(y + 15.0L * c), R(x + 25.0L * s), R(y + 25.0L * c));
  }
}

void DrawHouse(std::int16_t x, std::int16_t y, std::int16_t s, const HouseColours& colours) {
  pc::SetColor(colours.outline);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetFillStyle(pc::SolidFill, colours.wall);
  pc::Bar(x - s, y - 2 * s, x + s, y);
  pc::Rectangle(x - s, y - 2 * s, x + s, y);

  pc::SetFillStyle(pc::SolidFill, colours.roof);
  const std::array roof = {Point(x - s - 5, y - 2 * s), Point(x + s + 5, y - 2 * s),
                           Point(x, y - 3 * s - 5)};
  pc::FillPoly(roof);

  pc::SetFillStyle(pc::SolidFill, colours.window);
  pc::Bar(x - s + 8, y - s, x - 8, y - 2 * s + 16);
  pc::Bar(x + s - 8, y - s, x + 8, y - 2 * s + 16);
}

void DrawTrack(std::int16_t y) {
  pc::SetFillStyle(pc::SolidFill, pc::LightGray);
  const std::int16_t lastSleeper = pc::GetMaxX() / 20;
  for (int i = 0; i <= lastSleeper; ++i) {
    pc::Bar(20 * i + 5, y - 8, 20 * i + 15, y + 3);
  }
  pc::SetColor(pc::Black);
  pc::SetLineStyle(pc::SolidLn, 0, pc::ThickWidth);
  pc::Line(0, y, pc::GetMaxX(), y);
  pc::Line(0, y - 5, pc::GetMaxX(), y - 5);
}

void DrawLocomotive(std::int16_t frameNumber) {
  const std::int16_t p = frameNumber;

  pc::SetColor(pc::Black);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetFillStyle(pc::SolidFill, pc::DarkGray);
  pc::Bar(p + 20, 290, p + 100, 260);  // body
  pc::Bar(p + 20, 260, p + 30, 240);   // rear post of the cab
  pc::Bar(p + 50, 260, p + 60, 240);   // front post of the cab
  pc::Bar(p + 15, 240, p + 65, 235);   // cab roof

  pc::MoveTo(p + 20, 290);
  pc::LineRel(80, 0);
  pc::LineRel(0, -30);
  pc::LineRel(-40, 0);
  pc::LineRel(0, -20);
  pc::LineRel(5, 0);
  pc::LineRel(0, -5);
  pc::LineRel(-50, 0);
  pc::LineRel(0, 5);
  pc::LineRel(5, 0);
  pc::LineRel(0, 50);
  pc::Rectangle(p + 30, 240, p + 50, 260);  // cab window

  pc::SetFillStyle(pc::SolidFill, pc::LightGray);
  pc::FillEllipse(p + 35, 255, 3, 5);  // the driver's head

  pc::SetFillStyle(pc::SolidFill, pc::Black);
  pc::Bar(p + 90, 260, p + 95, 240);  // chimney

  pc::SetLineStyle(pc::SolidLn, 0, pc::ThickWidth);
  pc::SetAspectRatio(1, 1);
  pc::Circle(p + 40, 290, 10);
  pc::Circle(p + 80, 290, 10);

  // Four spokes per wheel, 45 degrees apart; the angle falls by 0.1 radian a
  // frame, as a wheel of radius 10 turns when it rolls one pixel.
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  for (int i = 0; i <= 3; ++i) {
    const long double a = i * kPi / 4 - p / 10.0L;
    const std::int16_t dy = R(10 * std::cos(a));
    const std::int16_t dx = R(10 * std::sin(a));
    pc::Line(p + 40 + dx, 290 + dy, p + 40 - dx, 290 - dy);
    pc::Line(p + 80 + dx, 290 + dy, p + 80 - dx, 290 - dy);
  }
}

}  // namespace villages
