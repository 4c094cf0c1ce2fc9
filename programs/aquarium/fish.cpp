#include "fish.h"

#include <pc/graph.h>

#include <array>
#include <cstddef>

namespace aquarium {
namespace {

// Offsets from the anchor, for the fish facing right; facing left the fish is
// their mirror image about the vertical line through the anchor.
struct Offset {
  std::int16_t dx, dy;
};

struct Ring {
  Offset centre;
  std::uint16_t xradius, yradius;
};

struct Segment {
  Offset from, to;
};

constexpr Ring kBody{{0, 0}, 80, 45};
constexpr Ring kEye{{30, -20}, 7, 5};
// The pupil, right of the eye's centre and two rows below it.
constexpr Ring kPupil{{33, -18}, 3, 3};
// The one part not mirrored: facing left the pupil sits two rows above the
// eye's centre, so the fish glances up on its way back.
constexpr std::int16_t kPupilDyFacingLeft = -22;

constexpr Offset kMouthCentre{50, -10};
constexpr std::uint16_t kMouthStart = 205, kMouthEnd = 255, kMouthXRadius = 40, kMouthYRadius = 50;

// The tail's outer and inner edges as one path from the upper end of its root
// round to the lower end. Facing left the mirrored path is walked from its
// other end.
constexpr std::array<Offset, 5> kTailPath = {
    {{-50, -35}, {-125, -70}, {-80, 0}, {-125, 70}, {-50, 35}}};

// The tail's rays, the back fin and the belly fin.
constexpr std::array<Segment, 8> kFins = {{
    {{-70, -25}, {-125, -70}},
    {{-70, 25}, {-125, 70}},
    {{15, -45}, {-45, -70}},
    {{-45, -70}, {-35, -40}},
    {{-10, -45}, {-45, -70}},
    {{5, 25}, {-30, 35}},
    {{-30, 35}, {-33, 20}},
    {{5, 25}, {-30, 28}},
}};

// The anchor and the direction of one drawing of the outline.
struct Placement {
  std::int16_t x, y;
  bool facingRight;

  std::int16_t X(std::int16_t dx) const {
    return static_cast<std::int16_t>(facingRight ? x + dx : x - dx);
  }
  std::int16_t Y(std::int16_t dy) const { return static_cast<std::int16_t>(y + dy); }
};

// An angle mirrored about the vertical axis, in 0..359.
std::uint16_t Mirrored(std::uint16_t angle) {
  return static_cast<std::uint16_t>((540 - angle) % 360);
}

void DrawRing(const Placement& at, const Ring& ring) {
  pc::Ellipse(at.X(ring.centre.dx), at.Y(ring.centre.dy), 0, 360, ring.xradius, ring.yradius);
}

Ring Pupil(bool facingRight) {
  Ring pupil = kPupil;
  if (!facingRight) pupil.centre.dy = kPupilDyFacingLeft;
  return pupil;
}

void DrawMouth(const Placement& at) {
  const std::uint16_t start = at.facingRight ? kMouthStart : Mirrored(kMouthEnd);
  const std::uint16_t end = at.facingRight ? kMouthEnd : Mirrored(kMouthStart);
  pc::Ellipse(at.X(kMouthCentre.dx), at.Y(kMouthCentre.dy), start, end, kMouthXRadius,
              kMouthYRadius);
}

void DrawLine(const Placement& at, Offset from, Offset to) {
  pc::Line(at.X(from.dx), at.Y(from.dy), at.X(to.dx), at.Y(to.dy));
}

void DrawTail(const Placement& at) {
  for (std::size_t i = 1; i < kTailPath.size(); ++i) {
    if (at.facingRight) {
      DrawLine(at, kTailPath[i - 1], kTailPath[i]);
    } else {
      const std::size_t j = kTailPath.size() - i;
      DrawLine(at, kTailPath[j], kTailPath[j - 1]);
    }
  }
}

}  // namespace

void Fish::Init(std::int16_t atX, std::int16_t atY, std::uint16_t ownColor, bool headRight) {
  x = atX;
  y = atY;
  color = ownColor;
  facingRight = headRight;
  leftBound = 200;
  rightBound = static_cast<std::uint16_t>(pc::GetMaxX() - 250);
}

void Fish::Draw(std::uint16_t drawColor) {
  pc::SetColor(drawColor);
  const Placement at{x, y, facingRight};
  DrawRing(at, kBody);
  DrawRing(at, Pupil(facingRight));
  DrawRing(at, kEye);
  DrawMouth(at);
  DrawTail(at);
  for (const Segment& fin : kFins) DrawLine(at, fin.from, fin.to);
}

void Fish::Show() {
  Draw(color);
}

void Fish::Hide() {
  Draw(pc::GetBkColor());
}

void Fish::Move(std::int16_t step) {
  Hide();
  // x and the bounds compare as whole numbers: a negative x lies below both.
  const int position = x;
  if (position >= rightBound || position <= leftBound) {
    x = static_cast<std::int16_t>(position >= rightBound ? rightBound : leftBound);
    facingRight = !facingRight;
  }
  x = static_cast<std::int16_t>(facingRight ? x + step : x - step);
  Show();
}

}  // namespace aquarium
