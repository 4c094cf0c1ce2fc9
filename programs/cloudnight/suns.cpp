#include "suns.h"

#include <pc/graph.h>
#include <pc/runtime.h>

#include <cstdint>

namespace cloudnight {
namespace {

constexpr std::uint16_t kSunRadius = 9;

struct Sun {
  std::int16_t x, y;  // the disc's centre
  // The block around it: 12 pixels to the left and right, 10 above and below.
  std::int16_t Left() const { return x - 12; }
  std::int16_t Top() const { return y - 10; }
  std::int16_t Right() const { return x + 12; }
  std::int16_t Bottom() const { return y + 10; }
};

constexpr Sun kPlusSun = {100, 50};
constexpr Sun kCrossSun = {200, 50};

void Capture(const Sun& sun, pc::ImageBlock& block) {
  pc::GetImage(sun.Left(), sun.Top(), sun.Right(), sun.Bottom(), block);
}

}  // namespace

SunBlocks CaptureSuns() {
  pc::SetColor(pc::Yellow);
  pc::Circle(kPlusSun.x, kPlusSun.y, kSunRadius);
  pc::Circle(kCrossSun.x, kCrossSun.y, kSunRadius);
  pc::SetFillStyle(pc::SolidFill, pc::Yellow);
  pc::FloodFill(kPlusSun.x, kPlusSun.y, pc::Yellow);
  pc::FloodFill(kCrossSun.x, kCrossSun.y, pc::Yellow);

  // Rays in yellow still: an upright cross on the first disc, a diagonal one
  // on the second.
  pc::Line(kPlusSun.x, kPlusSun.y - 10, kPlusSun.x, kPlusSun.y + 10);
  pc::Line(kPlusSun.x - 12, kPlusSun.y, kPlusSun.x + 12, kPlusSun.y);
  pc::Line(kCrossSun.x - 8, kCrossSun.y - 8, kCrossSun.x + 8, kCrossSun.y + 8);
  pc::Line(kCrossSun.x + 8, kCrossSun.y - 8, kCrossSun.x - 8, kCrossSun.y + 8);

  // One size serves both blocks.
  const std::uint16_t size =
      pc::ImageSize(kPlusSun.Left(), kPlusSun.Top(), kPlusSun.Right(), kPlusSun.Bottom());
  SunBlocks suns{pc::GetMem(size), pc::GetMem(size)};
  Capture(kPlusSun, suns.plus);
  Capture(kCrossSun, suns.cross);
  return suns;
}

}  // namespace cloudnight
