// Swan: a swan glides over a lake below hills and a sun.
//
// In 640 x 350 graphics, under a light-cyan sky with a yellow sun, three
// light-green hills surround a blue lake; of a light-red frame only the top
// row and the left column above the hills show. After 0.2 s a white swan appears on the
// lake's left part and glides one pixel to the right every 0.7 s, 301 steps
// (about 3.5 minutes), the first of which leaves it where it is. Half a minute
// later the scene is painted again without the swan, the screen returns to
// text mode and the program ends by itself with exit code 0, about four
// minutes after it started. No key is read. If graphics cannot start,
// "Graph Error!" is written as one line and the exit code is 1.

#include <pc/console.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "painters.h"

namespace swan {
namespace {

constexpr auto kStartupFailed = "Graph Error!";

// The block saved with the swan: the swan with lake on every side of it.
constexpr std::int16_t kBlockLeft = 100;
constexpr std::int16_t kBlockTop = 200;
constexpr std::int16_t kBlockRight = 200;
constexpr std::int16_t kBlockBottom = 280;

// The block's left edge at the last step of the glide.
constexpr std::int16_t kGlideEnd = 400;

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;

void Main() {
  graphDriver = pc::VGA;
  graphMode = pc::VGAMed;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  if (pc::GraphResult() != pc::grOk) {
    pc::WriteLn(kStartupFailed);
    pc::Halt(1);
  }

  DrawScene();
  pc::Delay(200);
  DrawSwan();

  pc::ImageBlock swanBlock =
      pc::GetMem(pc::ImageSize(kBlockLeft, kBlockTop, kBlockRight, kBlockBottom));
  pc::GetImage(kBlockLeft, kBlockTop, kBlockRight, kBlockBottom, swanBlock);

  // The glide starts where the block was taken. Each put covers the previous
  // one but its first column, which keeps the block's first column, all lake:
  // the swan leaves no trail.
  for (std::int16_t step = kBlockLeft; step <= kGlideEnd; ++step) {
    pc::PutImage(step, kBlockTop, swanBlock, pc::NormalPut);
    pc::Delay(700);
  }

  pc::Delay(30000);
  DrawBackground();
  pc::CloseGraph();
}

}  // namespace
}  // namespace swan

int main() {
  return pc::RunProgram("swan", swan::Main);
}
