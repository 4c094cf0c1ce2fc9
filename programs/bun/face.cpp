#include <pc/graph.h>
#include <pc/types.h>

#include <array>
#include <cstdint>

#include "bun.h"
#include "solid_paint.h"

namespace bun {
namespace {

constexpr std::int16_t kFaceRadius = 20;
// The eyes and pupils lie 9 columns either side of the centre, 2 rows above it.
constexpr std::array<std::int16_t, 2> kEyeOffsets = {-9, 9};
constexpr std::int16_t kEyeRise = 2;
constexpr std::uint16_t kSmileStart = 185;
constexpr std::uint16_t kSmileEnd = 355;
constexpr std::uint16_t kSmileRadius = 15;

// The face's centre for the path position (px, py): px counts leftwards from
// column 660, py downwards from row 66.
pc::PointType FaceCentre(std::int16_t px, std::int16_t py) {
  return {static_cast<std::int16_t>(660 - px), static_cast<std::int16_t>(py + 66)};
}

void DrawEyePair(std::uint16_t colour, pc::PointType centre, std::uint16_t xradius,
                 std::uint16_t yradius) {
  SetSolidPaint(colour);
  for (const std::int16_t dx : kEyeOffsets) {
    pc::FillEllipse(centre.x + dx, centre.y - kEyeRise, xradius, yradius);
  }
}

}  // namespace

Bun::Bun(std::int16_t px, std::int16_t py) {
  const pc::PointType c = FaceCentre(px, py);
  SetSolidPaint(pc::Yellow);
  pc::FillEllipse(c.x, c.y, kFaceRadius, kFaceRadius);
  DrawEyePair(pc::White, c, 3, 6);
  DrawEyePair(pc::Red, c, 2, 2);
  pc::SetColor(pc::DarkGray);
  pc::Arc(c.x, c.y, kSmileStart, kSmileEnd, kSmileRadius);
}

void Bun::Hide(std::int16_t px, std::int16_t py) {
  const pc::PointType c = FaceCentre(px, py);
  SetSolidPaint(pc::DarkGray);
  pc::FillEllipse(c.x, c.y, kFaceRadius, kFaceRadius);
}

Bun::~Bun() = default;

}  // namespace bun
