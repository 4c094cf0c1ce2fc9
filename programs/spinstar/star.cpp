#include "star.h"

#include <pc/graph.h>

#include <array>
#include <cmath>

namespace spinstar {
namespace {

// The program's own pi, short of full precision: it decides how tips that
// lie on half pixels round.
constexpr double kPi = 3.1415926;

// The length of every point before its pulse.
constexpr std::int16_t kPointLength = 100;
// Half the width of a point at its base, across the centre.
constexpr std::int16_t kBaseHalfWidth = 20;
constexpr std::uint16_t kCircleRadius = 10;
// The circle takes the next colour after this many degrees of turn.
constexpr std::int16_t kDegreesPerColour = 45;

// The main points, then the intermediate points 45 degrees further on, whose
// pulse runs 120 degrees ahead: nearly the opposite phase.
struct Layer {
  std::int16_t pulseLead;
  std::int16_t phase;
};
constexpr std::array<Layer, 2> kLayers = {{{0, 0}, {120, 45}}};

struct Point {
  std::int16_t x, y;
};

// a x pi / 180 with the program's pi, multiplied first and divided second.
double DegToRad(std::int16_t a) {
  return a * kPi / 180;
}

// Rounds to a whole pixel, halves away from zero.
std::int16_t R(double value) {
  return static_cast<std::int16_t>(std::lround(value));
}

// A triangle wave of period 240 degrees: 0 up to 30, down to -30, back to 0.
std::int16_t Pulse(std::int16_t a) {
  const std::int16_t r = a % 240;
  if (r < 60) return R(r / 2.0);
  if (r < 180) return static_cast<std::int16_t>(60 - r / 2);
  return R(r / 2.0 - 120);
}

// The point `length` pixels from the centre in the direction of `t` degrees.
Point Towards(std::int16_t centreX, std::int16_t centreY, std::int16_t length, std::int16_t t) {
  return {static_cast<std::int16_t>(centreX + R(length * std::cos(DegToRad(t)))),
          static_cast<std::int16_t>(centreY + R(length * std::sin(DegToRad(t))))};
}

}  // namespace

void DrawStar(std::int16_t centreX, std::int16_t centreY, std::int16_t angle) {
  for (std::int16_t k = 0; k <= 3; ++k) {
    for (const Layer& layer : kLayers) {
      const auto length = static_cast<std::int16_t>(
          kPointLength + Pulse(static_cast<std::int16_t>(angle + layer.pulseLead)));
      pc::SetColor(pc::Blue);
      const auto t = static_cast<std::int16_t>(90 * k + angle + layer.phase);
      const Point tip = Towards(centreX, centreY, length, t);
      const Point left =
          Towards(centreX, centreY, kBaseHalfWidth, static_cast<std::int16_t>(t + 90));
      const Point right =
          Towards(centreX, centreY, kBaseHalfWidth, static_cast<std::int16_t>(t - 90));
      pc::Line(tip.x, tip.y, left.x, left.y);
      pc::Line(tip.x, tip.y, right.x, right.y);
      // Drawn after every point, so the circle lies over the lines.
      pc::SetColor(static_cast<std::uint16_t>((angle / kDegreesPerColour) % 16));
      pc::Circle(centreX, centreY, kCircleRadius);
    }
  }
}

}  // namespace spinstar
