// The bun object of the rolling-bun cartoon and its painters, on the
// 640 x 480 screen.
//
// Bun holds nothing but its link to its table of virtual operations. Its
// constructor (Init) paints the face centred at (660 - px, py + 66); Hide, in
// the table's first slot, covers that face with a dark-grey disc of the
// road's colour; the virtual destructor (Done), in the slot after it, has
// nothing to take down, and whoever constructed the object in place keeps its
// storage. The constructor leaves the drawing colour dark grey and a solid
// red fill; Hide leaves both dark grey.
//
// The scene painters are static operations of the same type, called in this
// order: DrawRoadAndRiver (the field colour, the road, then the river, which
// cuts the road), DrawBridge (which carries the road over the river again)
// and DrawTree, which leaves red drawing and a solid red fill. DrawRoadAndRiver
// lays the road and river out by GetMaxX and GetMaxY; everything else is at
// fixed screen positions.
#pragma once

#include <cstdint>

namespace bun {

class Bun {
 public:
  Bun(std::int16_t px, std::int16_t py);
  virtual void Hide(std::int16_t px, std::int16_t py);
  virtual ~Bun();

  static void DrawRoadAndRiver();
  static void DrawBridge();
  static void DrawTree();
};

}  // namespace bun
