#include "ambulance.h"

#include <pc/console.h>
#include <pc/graph.h>

#include <array>
#include <cstdint>

namespace tower {
namespace {

// The body, whose last column lies off the screen, and the cab, low at the
// front (its corners given lower left first).
constexpr std::array<Area, 2> kWhiteParts = {{{605, 452, 640, 470}, {593, 470, 605, 458}}};
// The red cross: crossbar and upright.
constexpr std::array<Segment, 2> kCross = {{{615, 460, 630, 460}, {623, 455, 623, 465}}};
// The rear and the front wheel's centres.
constexpr std::array<pc::PointType, 2> kWheels = {{{635, 474}, {601, 474}}};
constexpr std::uint16_t kWheelRadius = 3;

// One row below the row the van was painted from.
constexpr std::int16_t kDriveRow = 451;

// Puts the block at x = from, from + 1 (or - 1), ..., to, pausing after each.
void Drive(const pc::ImageBlock& ambulance, std::int32_t from, std::int32_t to,
           std::uint16_t pauseMs) {
  const std::int32_t step = from <= to ? 1 : -1;
  for (std::int32_t x = from;; x += step) {
    pc::PutImage(static_cast<std::int16_t>(x), kDriveRow, ambulance, pc::NormalPut);
    pc::Delay(pauseMs);
    if (x == to) break;
  }
}

}  // namespace

void DrawAmbulance() {
  pc::SetColor(pc::White);
  pc::SetFillStyle(pc::SolidFill, pc::White);
  for (const Area& part : kWhiteParts) pc::Bar(part.x1, part.y1, part.x2, part.y2);

  pc::SetColor(pc::Red);
  for (const Segment& s : kCross) pc::Line(s.x1, s.y1, s.x2, s.y2);
  pc::SetFillStyle(pc::SolidFill, pc::Red);
  for (const pc::PointType& wheel : kWheels) {
    pc::Circle(wheel.x, wheel.y, kWheelRadius);
    pc::FloodFill(wheel.x, wheel.y, pc::Red);
  }
}

void DriveIn(const pc::ImageBlock& ambulance) {
  Drive(ambulance, 640, 260, 20);
}

void DriveOut(const pc::ImageBlock& ambulance) {
  // Slowly onto the figure, then faster to the right edge; x = 320 is put twice.
  Drive(ambulance, 260, 320, 50);
  Drive(ambulance, 320, 640, 30);
}

}  // namespace tower
