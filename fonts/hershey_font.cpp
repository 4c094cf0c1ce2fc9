/*
 * Reads a font line by line, joins continued records, and turns each record into pen strokes
 * relative to the glyph's origin. Errors carry the path and the current line number.
 */
#include "hershey_font.h"

#include <fstream>
#include <stdexcept>

namespace fonts {
namespace {

// Needs at least one pair, which the caller ensures by refusing a count below 1.
HersheyGlyph ParseGlyph(const std::string& pairs) {
  HersheyGlyph g;
  g.left = pairs[0] - 'R';
  g.right = pairs[1] - 'R';
  bool pen_down = false;
  for (std::size_t i = 2; i + 1 < pairs.size(); i += 2) {
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {
      pen_down = false;
      continue;
    }
    // A stroke is opened only when a point follows, so repeated or trailing pen lifts leave no
    // empty strokes.
    if (!pen_down) g.strokes.emplace_back();
    pen_down = true;
    g.strokes.back().push_back({pairs[i] - 'R', pairs[i + 1] - 'R'});
  }
  return g;
}

}  // namespace

std::vector<HersheyGlyph> ReadHersheyFont(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::vector<HersheyGlyph> glyphs;
  std::string line;
  int line_number = 0;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(line_number) + ": " + what);
  };
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) fail("record too short");
    int count = 0;
    // The count is padded with blanks: " 12" gives 12.
    for (char c : line.substr(5, 3)) {
      if (c == ' ') continue;
      if (c < '0' || c > '9') fail("bad coordinate count");
      count = count * 10 + (c - '0');
    }
    if (count < 1) fail("a glyph without bounds");
    std::string pairs = line.substr(8);
    const std::size_t wanted = 2 * static_cast<std::size_t>(count);
    // The count includes the bounds pair, so 12 means 24 characters, and lines are joined until
    // they are there.
    while (pairs.size() < wanted && std::getline(in, line)) {
      ++line_number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      pairs += line;
    }
    if (pairs.size() < wanted) fail("the file ends inside a glyph");
    // Cuts off trailing characters that would otherwise be read as points.
    pairs.resize(wanted);
    glyphs.push_back(ParseGlyph(pairs));
  }
  return glyphs;
}

}  // namespace fonts
