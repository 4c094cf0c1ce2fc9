// Program-test helpers for recorded pictures: the sixteen colours as the
// default palette shows them, a printer for failure messages, tables of pixel
// facts, and counts over rectangles.
//
//   ExpectPixels(png, {{10, 20, kYellow, "sun"}, {0, 0, kBlack, "corner"}}, "frame 5");
//   EXPECT_EQ(CountColour(png, kRed, 0, 0, 99, 49), 0);
//
// Rectangles are given by two corners, both included, as the graphics
// library's Bar and Rectangle take them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "recording.h"

using Rgb = std::array<std::uint8_t, 3>;

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 170};
inline constexpr Rgb kGreen{0, 170, 0};
inline constexpr Rgb kCyan{0, 170, 170};
inline constexpr Rgb kRed{170, 0, 0};
inline constexpr Rgb kMagenta{170, 0, 170};
inline constexpr Rgb kBrown{170, 85, 0};
inline constexpr Rgb kLightGray{170, 170, 170};
inline constexpr Rgb kDarkGray{85, 85, 85};
inline constexpr Rgb kLightBlue{85, 85, 255};
inline constexpr Rgb kLightGreen{85, 255, 85};
inline constexpr Rgb kLightCyan{85, 255, 255};
inline constexpr Rgb kLightRed{255, 85, 85};
inline constexpr Rgb kLightMagenta{255, 85, 255};
inline constexpr Rgb kYellow{255, 255, 85};
inline constexpr Rgb kWhite{255, 255, 255};

// The colours 0..15 in order.
inline constexpr std::array<Rgb, 16> kColours = {
    kBlack,    kBlue,      kGreen,      kCyan,      kRed,      kMagenta,      kBrown,  kLightGray,
    kDarkGray, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite};

// "light red (255, 85, 85)", or "(12, 34, 56)" for a colour off the palette.
std::string Show(const Rgb& colour);

// A DAC register value 0..63 as an 8-bit channel, as the card shows it.
std::uint8_t Channel(int dac_value);

struct PixelFact {
  int x, y;
  Rgb colour;
  const char* what;
};

// One failure per fact that does not hold, naming `where`, the fact, and the
// colour expected and got.
void ExpectPixels(const Png& png, const std::vector<PixelFact>& facts, const std::string& where);

// Pixels of `colour` inside the rectangle.
int CountColour(const Png& png, const Rgb& colour, int x1, int y1, int x2, int y2);

// Pixels that differ between two pictures inside the rectangle.
int Differences(const Png& a, const Png& b, int x1, int y1, int x2, int y2);

// The rectangle holds exactly the two colours of a two-colour pattern, and
// some of each.
void ExpectPattern(const Png& png, int x1, int y1, int x2, int y2, const Rgb& on, const Rgb& off,
                   const std::string& what);
