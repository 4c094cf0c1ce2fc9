#include "scene.h"

#include <pc/console.h>
#include <pc/graph.h>

#include <array>

namespace tower {
namespace {

constexpr std::uint16_t kHeadRadius = 3;

// The figure's lines from its head's centre: the body, the left leg, the
// right leg and the arms, one pixel lower at the right hand.
constexpr std::array<Segment, 4> kLimbs = {
    {{0, 4, 0, 14}, {0, 14, -5, 19}, {0, 14, 5, 19}, {-6, 7, 6, 8}}};

// The head's centre on the tower top and in the pool (one column left of
// where the falling copy came down).
constexpr pc::PointType kHeadOnTower{330, 11};
constexpr pc::PointType kHeadInPool{340, 456};

constexpr std::int16_t kFallColumn = 334;
constexpr std::int32_t kFallTop = 11;
constexpr std::int32_t kFallBottom = 470;

void DrawLimb(pc::PointType head, const Segment& limb) {
  pc::Line(head.x + limb.x1, head.y + limb.y1, head.x + limb.x2, head.y + limb.y2);
}

}  // namespace

void DrawTower() {
  pc::SetFillStyle(pc::SolidFill, pc::LightGray);
  pc::Bar(150, 32, 330, 450);
}

void BuildFigure() {
  const pc::PointType head = kHeadOnTower;
  pc::SetFillStyle(pc::SolidFill, pc::White);
  pc::SetColor(pc::Green);
  pc::Circle(head.x, head.y, kHeadRadius);
  pc::Delay(3000);
  pc::FloodFill(head.x, head.y, pc::Green);
  pc::Delay(2000);
  for (const Segment& limb : kLimbs) {
    DrawLimb(head, limb);
    pc::Delay(2000);
  }
}

void Fall(const pc::ImageBlock& figure) {
  // Each copy covers the one before but its top row, which is black: the
  // figure moves down without a trail.
  for (std::int32_t y = kFallTop; y <= kFallBottom; ++y) {
    pc::Sound(static_cast<std::uint16_t>(1000 - y));
    pc::PutImage(kFallColumn, static_cast<std::int16_t>(y), figure, pc::NormalPut);
    pc::Delay(10);
  }
  pc::NoSound();
}

void DrawPoolWithFigure() {
  pc::SetColor(pc::Red);
  pc::SetFillStyle(pc::SolidFill, pc::Red);
  pc::FillEllipse(341, 473, 20, 20);

  const pc::PointType head = kHeadInPool;
  pc::SetColor(pc::Green);
  pc::Circle(head.x, head.y, kHeadRadius);
  // The fill is still the pool's red: the head comes out red on the red disc.
  pc::FloodFill(head.x, head.y, pc::Green);
  for (const Segment& limb : kLimbs) DrawLimb(head, limb);
}

}  // namespace tower
