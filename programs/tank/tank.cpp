#include "tank.h"

#include <pc/graph.h>

#include <array>

namespace tank {
namespace {

// The colour of the outlines, where every fill stops.
constexpr std::uint16_t kOutline = pc::Green;

// One step of the tank's drawing at offset 0: a line, an arc of an ellipse,
// or a light grey hatched fill from a seed.
struct Step {
  enum class Kind { kLine, kArc, kHatch };
  Kind kind;
  std::int16_t x, y;    // the line's start, the arc's centre or the fill's seed
  std::int16_t x2, y2;  // the line's end
  std::uint16_t start, end, xradius, yradius;  // the arc
};

constexpr Step LineStep(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  return {Step::Kind::kLine, x1, y1, x2, y2, 0, 0, 0, 0};
}
constexpr Step ArcStep(std::int16_t x, std::int16_t y, std::uint16_t start, std::uint16_t end,
                       std::uint16_t xradius, std::uint16_t yradius) {
  return {Step::Kind::kArc, x, y, 0, 0, start, end, xradius, yradius};
}
constexpr Step HatchStep(std::int16_t x, std::int16_t y) {
  return {Step::Kind::kHatch, x, y, 0, 0, 0, 0, 0, 0};
}

// Turret, gun, hull and the upper half of the track, each filled once its
// outline is closed. The barrel's upper edge ends on the turret's front arc.
constexpr std::array<Step, 18> kBody = {{
    LineStep(320, 300, 420, 300),        // turret base
    ArcStep(340, 300, 90, 180, 20, 15),  // turret front
    ArcStep(400, 300, 0, 90, 20, 15),    // turret back
    LineStep(340, 285, 400, 285),        // turret top
    HatchStep(340, 294),                 // turret
    LineStep(320, 296, 250, 296),        // barrel's lower edge
    LineStep(250, 296, 250, 291),        // muzzle
    LineStep(250, 291, 323, 291),        // barrel's upper edge
    HatchStep(300, 293),                 // barrel
    LineStep(285, 300, 435, 300),        // hull top
    LineStep(285, 300, 265, 315),        // hull front slope
    LineStep(435, 300, 440, 315),        // hull back
    LineStep(256, 315, 440, 315),        // hull bottom, top of the track
    HatchStep(300, 310),                 // hull
    LineStep(240, 330, 453, 330),        // middle line of the track
    ArcStep(255, 330, 90, 180, 15, 15),  // front curve of the track
    ArcStep(438, 330, 0, 90, 15, 15),    // back curve of the track
    HatchStep(255, 325),                 // upper track
}};

// A wheel is the lower half of a circle hanging from the track's middle line,
// filled dark grey from a seed 3 pixels below that line.
struct Wheel {
  std::int16_t x;
  std::uint16_t radius;
};

constexpr std::int16_t kWheelRow = 330;
constexpr std::int16_t kWheelSeedDrop = 3;

// Eight road wheels 23 pixels apart, then the small front and back wheels.
constexpr std::array<Wheel, 10> kWheels = {{
    {270, 10},
    {293, 10},
    {316, 10},
    {339, 10},
    {362, 10},
    {385, 10},
    {408, 10},
    {431, 10},
    {250, 5},
    {447, 5},
}};

// The track's bottom and its runs up to the small wheels.
constexpr std::array<Step, 3> kTrackBottom = {{
    LineStep(270, 340, 431, 340),
    LineStep(250, 335, 270, 340),
    LineStep(431, 340, 447, 335),
}};

void Draw(const Step& s, std::int16_t offset) {
  const auto x = static_cast<std::int16_t>(s.x - offset);
  switch (s.kind) {
    case Step::Kind::kLine:
      pc::Line(x, s.y, static_cast<std::int16_t>(s.x2 - offset), s.y2);
      break;
    case Step::Kind::kArc:
      pc::Ellipse(x, s.y, s.start, s.end, s.xradius, s.yradius);
      break;
    case Step::Kind::kHatch:
      pc::SetFillStyle(pc::BkSlashFill, pc::LightGray);
      pc::FloodFill(x, s.y, kOutline);
      break;
  }
}

void Draw(const Wheel& w, std::int16_t offset) {
  const auto x = static_cast<std::int16_t>(w.x - offset);
  pc::Ellipse(x, kWheelRow, 180, 0, w.radius, w.radius);
  pc::SetFillStyle(pc::SolidFill, pc::DarkGray);
  pc::FloodFill(x, kWheelRow + kWheelSeedDrop, kOutline);
}

}  // namespace

void DrawTank(std::int16_t offset) {
  for (const Step& s : kBody) Draw(s, offset);
  for (const Wheel& w : kWheels) Draw(w, offset);
  for (const Step& s : kTrackBottom) Draw(s, offset);
}

void DrawShell(std::int16_t offset, std::uint16_t colour) {
  pc::SetColor(colour);
  pc::Circle(static_cast<std::int16_t>(220 - offset), 293, 3);
}

}  // namespace tank
