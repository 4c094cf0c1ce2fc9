// Reads a PNG file back as 8-bit RGB, for the tests that look at the
// recorder's pictures.
//
//   const Png shot = ReadPng(dir + "/shot-1000.png");
//   EXPECT_EQ(shot.at(10, 20), (std::array<std::uint8_t, 3>{0, 0, 170}));
//
// ReadPng and Png::at throw std::runtime_error with the reason on a file that
// cannot be read or decoded, or a pixel outside the picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Png {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // row after row, three bytes a pixel
  std::array<std::uint8_t, 3> at(int x, int y) const;
};

Png ReadPng(const std::string& path);
