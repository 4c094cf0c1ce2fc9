/*
 * Saves a screen rectangle, sizing the block from the same corners GetImage then reads.
 */
#include "shapes.h"

#include <pc/graph.h>
#include <pc/runtime.h>

namespace tower {

pc::ImageBlock Capture(const Area& area) {
  pc::ImageBlock block = pc::GetMem(pc::ImageSize(area.x1, area.y1, area.x2, area.y2));
  pc::GetImage(area.x1, area.y1, area.x2, area.y2, block);
  return block;
}

}  // namespace tower
