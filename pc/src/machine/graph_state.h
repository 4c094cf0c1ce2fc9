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
#include <utility>

#include "fonts/driver_file.h"
#include "fonts/stroke_font.h"
#include "fonts/text_draw.h"
#include "machine/machine.h"
#include "machine/run_memory.h"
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
  // Draws on the active page: `draw(surface)` gives the raster::Touch, or
  // for PaintGiving a pair of it and a value the call gives back (a text's
  // advance). The cost is charged and the page noted as changed. A ghost
  // run (machine/run_memory.h) skips the drawing and charges, and gives
  // back, what the call did when it was drawn.
  template <typename Draw>
  void Paint(Draw draw) {
    PaintGiving([&](raster::Surface& s) { return std::pair{draw(s), 0}; });
  }
  template <typename Draw>
  int PaintGiving(Draw draw);
};

GraphState& Graph();

template <typename Draw>
int GraphState::PaintGiving(Draw draw) {
  Machine& m = Machine::Get();
  RunMemory* memory = m.memory();
  m.card().Touched();
  if (memory != nullptr && memory->ghost()) {
    const RunMemory::Kept kept = memory->Replay();
    m.Spend(kept.cost);
    return kept.value;
  }
  raster::Surface s = surface();
  const auto [touch, value] = draw(s);
  const double cost = m.CostOf(touch);
  // Recorded before the time is spent, as a ghost replays it: a retrace
  // the time passes sees the call counted either way.
  if (memory != nullptr) memory->Record(cost, value);
  m.Spend(cost);
  return value;
}

// A driver or font file in `directory`; a directory that does not hold it
// (an empty name is the current directory) falls back on the current one.
std::string FindGraphicsFile(std::string_view directory, const char* file);

}  // namespace pc
