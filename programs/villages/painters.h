// The painters of the villages cartoon: one frame of the 640 x 350 scene, a
// cloudy village with rain on the left and a sunny village on the right, a
// railway track across the screen and a small steam locomotive on it.
//
// DrawFrame(frameNumber) paints frame 1..500 in full on the active page, from
// the sky down, so no frame depends on what the page held before. The frame
// number goes on to the painters whose picture depends on it: the rain's
// phase, the sun's set of rays, the locomotive's x offset and its wheels'
// turn.
//
// Every painter sets the colours and styles it uses; the drawing state it
// leaves carries over to the next. All coordinates are screen pixels.
#pragma once

#include <pc/types.h>

#include <cstdint>

namespace villages {

// The colour set of a house.
struct HouseColours {
  pc::ColorIndex wall;
  pc::ColorIndex outline;
  pc::ColorIndex roof;
  pc::ColorIndex window;
};

inline constexpr HouseColours cloudyHouseColours{pc::DarkGray, pc::Black, pc::Red, pc::Yellow};
inline constexpr HouseColours sunnyHouseColours{pc::LightGray, pc::White, pc::LightRed,
                                                pc::LightBlue};

// Rounds a coordinate computed from a sine or cosine: the value, worked out in
// extended precision, is stored as a 32-bit float and then rounded to the
// nearest integer, halves to the even neighbour.
std::int16_t R(long double value);

// The frame: DrawVillages, then DrawLocomotive.
void DrawFrame(std::int16_t frameNumber);
// The still scene with the frame's rain and sun.
void DrawVillages(std::int16_t frameNumber);
// Light-blue sky above row h, green ground from row h down.
void DrawSkyAndGround(std::int16_t h);
// The rain curtain from row y down to row b, centred on x, its falling dashes,
// and the dark-grey cloud at row y above it.
void DrawRainCloud(std::int16_t x, std::int16_t y, std::int16_t b, std::int16_t frameNumber);
// The sun at (x, y) and the half of its 32 rays that this frame shows.
void DrawSun(std::int16_t x, std::int16_t y, std::int16_t frameNumber);
// A house of half-width s whose wall stands on row y, centred on x.
void DrawHouse(std::int16_t x, std::int16_t y, std::int16_t s, const HouseColours& colours);
// Sleepers and two rails, the lower rail on row y.
void DrawTrack(std::int16_t y);
// The locomotive, its x offset the frame number, with its wheels turned for
// the frame.
void DrawLocomotive(std::int16_t frameNumber);

}  // namespace villages
