// Shared types and constants of the emulated PC: colour indices, drivers and
// modes, result codes, fill patterns, line styles, text settings and the
// operations of PutImage. Numbers are those the programs pass to the graphics
// library; every program includes this through <pc/graph.h>.
#pragma once

#include <cstdint>

namespace pc {

// A palette index 0..15 of the standard 16-colour palette.
using ColorIndex = std::uint8_t;

enum : std::int16_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGray = 7,
  DarkGray = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
  Blink = 128,
};

// Graphics drivers and their modes.
inline constexpr std::int16_t Detect = 0;
inline constexpr std::int16_t EGA = 3;
inline constexpr std::int16_t VGA = 9;
inline constexpr std::int16_t EGALo = 0;
inline constexpr std::int16_t EGAHi = 1;
inline constexpr std::int16_t VGALo = 0;
inline constexpr std::int16_t VGAMed = 1;
inline constexpr std::int16_t VGAHi = 2;

// Results of GraphResult.
inline constexpr std::int16_t grOk = 0;
inline constexpr std::int16_t grNoInitGraph = -1;
inline constexpr std::int16_t grNotDetected = -2;
inline constexpr std::int16_t grFileNotFound = -3;
inline constexpr std::int16_t grInvalidDriver = -4;
inline constexpr std::int16_t grNoLoadMem = -5;
inline constexpr std::int16_t grNoScanMem = -6;
inline constexpr std::int16_t grNoFloodMem = -7;
inline constexpr std::int16_t grFontNotFound = -8;
inline constexpr std::int16_t grNoFontMem = -9;
inline constexpr std::int16_t grInvalidMode = -10;
inline constexpr std::int16_t grError = -11;
inline constexpr std::int16_t grIOerror = -12;
inline constexpr std::int16_t grInvalidFont = -13;
inline constexpr std::int16_t grInvalidFontNum = -14;
inline constexpr std::int16_t grInvalidVersion = -18;

// Fill patterns; where a pattern has 0 bits, those pixels get colour 0.
enum : std::int16_t {
  EmptyFill = 0,
  SolidFill = 1,
  LineFill = 2,
  LtSlashFill = 3,
  SlashFill = 4,
  BkSlashFill = 5,
  LtBkSlashFill = 6,
  HatchFill = 7,
  XHatchFill = 8,
  InterleaveFill = 9,
  WideDotFill = 10,
  CloseDotFill = 11,
};

// Line styles and thicknesses.
enum : std::int16_t {
  SolidLn = 0,
  DottedLn = 1,
  CenterLn = 2,
  DashedLn = 3,
  UserBitLn = 4,
};
inline constexpr std::int16_t NormWidth = 1;
inline constexpr std::int16_t ThickWidth = 3;

// Fonts, directions and justification of graphics text.
inline constexpr std::int16_t DefaultFont = 0;
inline constexpr std::int16_t TriplexFont = 1;
inline constexpr std::int16_t HorizDir = 0;
inline constexpr std::int16_t VertDir = 1;
inline constexpr std::int16_t LeftText = 0;
inline constexpr std::int16_t CenterText = 1;
inline constexpr std::int16_t RightText = 2;
inline constexpr std::int16_t BottomText = 0;
inline constexpr std::int16_t TopText = 2;

// How PutImage combines a block with the screen.
inline constexpr std::int16_t NormalPut = 0;
inline constexpr std::int16_t CopyPut = 0;
inline constexpr std::int16_t XorPut = 1;
inline constexpr std::int16_t OrPut = 2;
inline constexpr std::int16_t AndPut = 3;
inline constexpr std::int16_t NotPut = 4;

struct ViewPortType {
  std::int16_t x1, y1, x2, y2;
  bool clip;
};

struct PointType {
  std::int16_t x, y;
};

}  // namespace pc
