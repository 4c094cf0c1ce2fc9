// The graphics library's state over the card: whether a mode is started, the
// result code, the loaded driver, the drawing colour, line, fill and text
// settings, the current position and the aspect ratio. Every graphics call
// goes through Graph(); a drawing call first calls RequireGraphics(), which
// halts the program when no graphics mode is started.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fonts/driver_file.h"
#include "fonts/stroke_font.h"
#include "fonts/text_draw.h"
#include "machine/machine.h"
#include "raster/raster.h"

namespace pc {

struct GraphState {
  bool active = false;
  std::int16_t result = 0;
  DriverData driver;
  std::string driver_dir;  // where the driver file was found
  std::int16_t driver_number = 0;
  std::int16_t mode_number = 0;

  std::uint8_t color = 15;  // low byte as given; drawn modulo 16
  std::uint16_t bk_color = 0;
  std::uint16_t line_style = 0;
  std::uint16_t line_pattern = 0xFFFF;
  std::uint16_t line_thickness = 1;
  raster::LineStyle line;
  std::uint16_t fill_pattern = 1;
  raster::Fill fill;
  TextStyle text;
  bool stroke_loaded = false;
  std::int16_t stroke_status = 0;  // result of the last load attempt, 0 before any
  StrokeFont stroke;
  int cp_x = 0;
  int cp_y = 0;
  std::uint16_t xasp = 10000;
  std::uint16_t yasp = 10000;

  std::uint8_t draw_color() const { return color & 15; }
  // Halts the program with the library's message (exit code
  // kExitGraphicsError) unless a mode is started.
  void RequireGraphics();
  // Puts the drawing settings back to their start-up values.
  void Defaults();
  raster::Surface surface() { return Machine::Get().card().ActiveSurface(); }
  // Charges a drawing operation's cost and notes the page changed.
  void Drew(const raster::Touch& touch);
};

GraphState& Graph();

// A driver or font file in `directory`; a directory that does not hold it
// (an empty name is the current directory) falls back on the current one.
std::string FindGraphicsFile(std::string_view directory, const char* file);

}  // namespace pc
