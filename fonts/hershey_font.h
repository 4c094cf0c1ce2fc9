// Reading a vector font in the Hershey text format (.jhf). Each glyph is a
// record: a 5-character glyph number, a 3-character count of coordinate
// pairs, then the pairs as characters offset from 'R'. The first pair holds
// the glyph's left and right bounds; " R" lifts the pen. A record longer than
// a line continues on the following lines. y grows downwards.
#pragma once

#include <string>
#include <vector>

namespace fonts {

struct HersheyPoint {
  int x = 0;
  int y = 0;
};

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<HersheyPoint>> strokes;
};

// The glyphs in file order. Throws std::runtime_error saying what is wrong.
std::vector<HersheyGlyph> ReadHersheyFont(const std::string& path);

}  // namespace fonts
