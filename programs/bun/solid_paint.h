// Every solid figure of the bun cartoon is drawn in one colour, outline and
// fill alike.
#pragma once

#include <pc/graph.h>

#include <cstdint>

namespace bun {

// Sets the drawing colour and a solid fill in that colour.
inline void SetSolidPaint(std::uint16_t colour) {
  pc::SetColor(colour);
  pc::SetFillStyle(pc::SolidFill, colour);
}

}  // namespace bun
