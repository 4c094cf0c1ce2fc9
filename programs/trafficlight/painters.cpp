#include "painters.h"

#include <pc/graph.h>

#include <array>
#include <cstdint>

namespace trafficlight {
namespace {

struct Segment {
  std::int16_t x1, y1, x2, y2;
};

constexpr std::uint16_t kLampRadius = 15;

// The pole from the top edge, then the housing: top, left, bottom, right.
constexpr auto kPoleAndHousing = std::to_array<Segment>({
    {330, 0, 330, 120},
    {310, 120, 350, 120},
    {310, 120, 310, 200},
    {310, 200, 350, 200},
    {350, 200, 350, 120},
});

constexpr std::int16_t kRoadY = 441;

// Rear wheel, front wheel.
constexpr auto kWheels = std::to_array<pc::PointType>({{70, 420}, {180, 420}});
constexpr std::uint16_t kWheelRadius = 20;

// The body in drawing order: the underside between and behind the wheels, the
// load box's back and top, the cab's front and underside, the wall between box
// and cab, the cab's window sill, the door handle's two rows, and the
// windscreen sloping from the box top to the cab's front.
constexpr auto kTruckBody = std::to_array<Segment>({
    {90, 420, 160, 420},
    {30, 420, 50, 420},
    {30, 420, 30, 330},
    {30, 330, 155, 330},
    {240, 380, 240, 420},
    {240, 420, 200, 420},
    {155, 330, 155, 420},
    {155, 380, 240, 380},
    {165, 390, 170, 390},
    {165, 391, 170, 391},
    {155, 330, 240, 380},
});

// Seeds of the brown fills: the load box, down to the rear wheel's upper arc,
// and the cab below the sill, around the door handle. The triangle between
// windscreen, sill and box front is left light grey: the cab's window.
constexpr auto kBrownParts = std::to_array<pc::PointType>({{70, 370}, {165, 400}});

void DrawSegment(const Segment& s) {
  pc::Line(s.x1, s.y1, s.x2, s.y2);
}

// Fills the region around `seed` with solid `colour`, up to black outlines.
void FillInsideBlack(const pc::PointType& seed, pc::ColorIndex colour) {
  pc::SetFillStyle(pc::SolidFill, colour);
  pc::FloodFill(seed.x, seed.y, pc::Black);
}

}  // namespace

void DrawGround() {
  pc::SetColor(pc::LightGray);
  pc::Rectangle(0, 0, pc::GetMaxX(), pc::GetMaxY());
  pc::SetFillStyle(pc::SolidFill, pc::LightGray);
  // No red is on the screen: the fill bounded by red covers all of it, the
  // frame included.
  pc::FloodFill(1, 1, pc::Red);
}

void DrawTrafficLight() {
  pc::SetColor(pc::Black);
  for (const Segment& s : kPoleAndHousing) DrawSegment(s);
  pc::Circle(kUpperLamp.x, kUpperLamp.y, kLampRadius);
  pc::Circle(kLowerLamp.x, kLowerLamp.y, kLampRadius);
}

void DrawRoadAndTruck() {
  pc::SetColor(pc::Black);
  pc::Line(0, kRoadY, pc::GetMaxX(), kRoadY);
  for (const pc::PointType& wheel : kWheels) pc::Circle(wheel.x, wheel.y, kWheelRadius);
  for (const Segment& s : kTruckBody) DrawSegment(s);

  for (const pc::PointType& wheel : kWheels) FillInsideBlack(wheel, pc::Black);
  for (const pc::PointType& part : kBrownParts) FillInsideBlack(part, pc::Brown);
}

void LightLamp(const pc::PointType& lamp, pc::ColorIndex colour) {
  FillInsideBlack(lamp, colour);
}

}  // namespace trafficlight
