// The stroked triplex font: each glyph a list of pen strokes (polylines) in
// font units, with y growing downwards from the top of the capitals, and an
// advance width. Cyrillic letters sit at their code page 866 positions. A file
// format of our own: magic, version, bounds-checked glyph table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/expected.h"

namespace pc {

inline constexpr const char* kTriplexFileName = "triplex.fnt";

struct StrokePoint {
  std::int8_t x = 0;
  std::int8_t y = 0;
};

struct StrokeGlyph {
  std::uint8_t advance = 0;                       // font units
  std::vector<std::vector<StrokePoint>> strokes;  // each drawn as a polyline
};

struct StrokeFont {
  int cap_height = 0;  // font units from the top of the capitals to the baseline
  int descent = 0;     // font units below the baseline
  std::array<StrokeGlyph, 256> glyphs;
};

std::vector<std::uint8_t> EncodeStrokeFont(const StrokeFont& font);
// A missing error when there is no such file, an invalid one for anything
// wrong in it, including what no real font holds: more than 128 KB, a glyph
// of more than 128 strokes or 1024 points, or of more than 64 cap heights of
// line (which bounds the work of drawing each character of a text).
Expected<StrokeFont> LoadStrokeFont(const std::string& path);
Expected<StrokeFont> DecodeStrokeFont(const std::vector<std::uint8_t>& bytes);

}  // namespace pc
