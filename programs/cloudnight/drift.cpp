#include "drift.h"

#include <pc/console.h>
#include <pc/graph.h>

#include <cstdint>

namespace cloudnight {
namespace {

constexpr std::int16_t kSunX = 400;
constexpr std::int16_t kBlockY = 40;

// Counts the steps of the twinkle: counts 10 to 20 show the upright rays, and
// 20 starts the count again from 0; the other counts show the diagonal rays.
const pc::ImageBlock& NextSunLook(std::uint8_t& twinkle, const pc::ImageBlock& sunPlus,
                                  const pc::ImageBlock& sunCross) {
  ++twinkle;
  if (twinkle >= 10 && twinkle <= 20) {
    if (twinkle == 20) twinkle = 0;
    return sunPlus;
  }
  return sunCross;
}

}  // namespace

void DriftTowardsSun(const pc::ImageBlock& cloudImage, const pc::ImageBlock& sunPlus,
                     const pc::ImageBlock& sunCross) {
  std::uint8_t twinkle = 0;
  for (std::int16_t cloudX = 30; cloudX <= 400; ++cloudX) {
    pc::PutImage(kSunX, kBlockY, NextSunLook(twinkle, sunPlus, sunCross), pc::CopyPut);
    pc::PutImage(cloudX, kBlockY, cloudImage, pc::CopyPut);
    pc::Delay(100);
  }
}

}  // namespace cloudnight
