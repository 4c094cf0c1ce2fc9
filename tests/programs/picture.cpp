/*
 * Compares pictures pixel by pixel with expected colours and reports mismatches as gtest failures.
 * Show makes the text those failures carry, finding a colour's name through two tables kept in the
 * same order. The rectangle helpers walk from corner to corner, both included, and pass
 * coordinates to the picture as given, without clipping.
 */
#include "picture.h"

#include <gtest/gtest.h>

namespace {

// Parallel to kColours in picture.h: entry i names colour i, so the two must be reordered
// together.
constexpr std::array<const char*, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};

}  // namespace

std::string Show(const Rgb& c) {
  std::string text =
      "(" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
  for (std::size_t i = 0; i < kColours.size(); ++i) {
    if (kColours[i] == c) return std::string(kColourNames[i]) + " " + text;
  }
  return text;
}

std::uint8_t Channel(int dac_value) {
  // Adding 31, about half of 63, rounds to the nearest value: 11 gives 2836 / 63 = 45, where plain
  // division gives 44.
  return static_cast<std::uint8_t>((dac_value * 255 + 31) / 63);
}

void ExpectPixels(const Png& png, const std::vector<PixelFact>& facts, const std::string& where) {
  for (const auto& f : facts) {
    const Rgb got = png.at(f.x, f.y);
    EXPECT_TRUE(got == f.colour) << where << ", " << f.what << " at (" << f.x << ", " << f.y
                                 << "): expected " << Show(f.colour) << ", got " << Show(got);
  }
}

int CountColour(const Png& png, const Rgb& colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += png.at(x, y) == colour;
  }
  return count;
}

int Differences(const Png& a, const Png& b, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += a.at(x, y) != b.at(x, y);
  }
  return count;
}

void ExpectPattern(const Png& png, int x1, int y1, int x2, int y2, const Rgb& on, const Rgb& off,
                   const std::string& what) {
  int ons = 0, offs = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const Rgb c = png.at(x, y);
      if (c == on) {
        ++ons;
      } else if (c == off) {
        ++offs;
      } else {
        // One stray colour ends the check, so a wrong area gives a single failure, not one per
        // pixel.
        ADD_FAILURE() << what << ": expected " << Show(on) << " or " << Show(off) << " at (" << x
                      << ", " << y << "), got " << Show(c);
        return;
      }
    }
  }
  // A solid area has just one of the two colours and fails here.
  EXPECT_GT(ons, 0) << what << ": expected some " << Show(on);
  EXPECT_GT(offs, 0) << what << ": expected some " << Show(off);
}
