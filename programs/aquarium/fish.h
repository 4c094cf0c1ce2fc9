// The aquarium's fish: a yellow outline fish, 250 pixels long and 140 high,
// that swims to and fro between two turning points, one pixel a move.
//
// Its anchor (x, y) is the centre of the body ellipse; facing right the fish
// spans x - 125 .. x + 80 and y - 70 .. y + 70, facing left x - 80 .. x + 125.
// The outline is never filled, so drawing it again in the background colour
// erases it. Every operation draws in solid one-pixel lines and leaves the
// colour it drew in set.
#pragma once

#include <cstdint>

namespace aquarium {

// An object with non-virtual operations only; Init is all the set-up it needs.
struct Fish {
  std::int16_t x;
  std::int16_t y;
  std::uint16_t color;
  bool facingRight;
  std::uint16_t rightBound;
  std::uint16_t leftBound;

  // Stores the four values and the turning points 200 and GetMaxX - 250.
  // Draws nothing.
  void Init(std::int16_t atX, std::int16_t atY, std::uint16_t ownColor, bool headRight);
  // The outline at (x, y), facing the fish's way, in `drawColor`; the field
  // color is not used.
  void Draw(std::uint16_t drawColor);
  // The outline in the fish's own colour and direction.
  void Show();
  // The outline in the background colour, which erases it.
  void Hide();
  // Erases the fish, turns it round at a turning point, moves it `step`
  // pixels the way it faces and shows it.
  void Move(std::int16_t step);
};

}  // namespace aquarium
