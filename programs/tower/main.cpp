// Tower: a figure falls from a tower, an ambulance comes and goes.
//
// On a black 640 x 480 screen a light-grey tower stands; a small green stick
// figure with a white head is built on its top right corner piece by piece
// (13 s of pauses). The figure then drops down beside the tower, 460 rows of
// 10 ms, while a whistle falls from 989 Hz to 530 Hz, and sinks into the
// bottom edge; a short unpaced tone sweep chirps, and a red pool is painted at
// the tower's foot with the figure standing in it. An ambulance painted at the
// lower right stands still for a second, drives in to the left of the pool
// (7.62 s), the pool is painted again, and the ambulance drives back to the
// right over the figure, taking it along, and stops at the right edge
// (12.68 s). Back in text mode a question waits for one key, any key; then
// the screen turns red with a blinking green line for 15 s, and the program
// ends with exit code 0. If graphics cannot start, the graphics library's
// message for the error is written as one line, nothing is drawn, and the exit
// code is 1.

#include <pc/graph.h>
#include <pc/image_block.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "ambulance.h"
#include "epilogue.h"
#include "scene.h"
#include "shapes.h"
#include "sweep.h"

namespace tower {
namespace {

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;

void Main() {
  graphDriver = pc::Detect;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  const std::int16_t startupResult = pc::GraphResult();
  if (startupResult != pc::grOk) {
    pc::WriteLn(pc::GraphErrorMsg(startupResult));
    pc::Halt(1);
  }

  DrawTower();
  BuildFigure();
  const pc::ImageBlock figureBlock = Capture(kFigureArea);

  // The figure leaves the tower top.
  pc::ClearDevice();
  DrawTower();
  Fall(figureBlock);
  SweepTones();

  DrawPoolWithFigure();
  DrawAmbulance();
  const pc::ImageBlock ambulanceBlock = Capture(kAmbulanceArea);
  DriveIn(ambulanceBlock);
  // The pool is painted again before the ambulance takes the figure away.
  DrawPoolWithFigure();
  DriveOut(ambulanceBlock);

  pc::CloseGraph();
  AskQuestion();
  ShowClosingText();
}

}  // namespace
}  // namespace tower

int main() {
  return pc::RunProgram("tower", tower::Main);
}
