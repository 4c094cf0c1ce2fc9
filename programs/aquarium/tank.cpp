#include "tank.h"

#include <pc/graph.h>

namespace aquarium {

void DrawBowl() {
  pc::SetColor(pc::Magenta);
  pc::Circle(310, 180, 260);
  // The circle crosses row 1 at about x 121 and 499.
  pc::Line(121, 1, 500, 1);
}

void DrawStand() {
  pc::SetColor(pc::Red);
  pc::SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  pc::SetFillStyle(pc::SolidFill, pc::Green);
  // The bottom edge, row 480, lies below the screen.
  pc::Rectangle(500, 440, 125, 480);
  pc::FloodFill(325, 460, pc::Red);
}

}  // namespace aquarium
