#include "fish.h"

#include <pc/console.h>
#include <pc/graph.h>

#include <array>

namespace river {
namespace {

// The anchor column each pass starts from, before its first step: off the
// screen to the left, and off it to the right.
constexpr std::int16_t kFirstPassStart = -80;
constexpr std::int16_t kSecondPassStart = 700;

enum class Facing : std::int16_t { kLeft = -1, kRight = 1 };

// The columns of the fins, as offsets from the anchor: the tail fin's rear
// edge and fill seed, the side fin's rear edge and fill seed.
struct Fins {
  std::int16_t t, tf, s, sf;
};

struct Tooth {
  std::int16_t dx, y;
};

// Zigzags of the teeth, as offsets from the anchor and rows.
constexpr std::array<Tooth, 7> kUpperTeeth = {
    {{136, 179}, {133, 181}, {130, 179}, {128, 181}, {124, 179}, {122, 181}, {120, 179}}};
constexpr std::array<Tooth, 9> kLowerTeeth = {{{120, 187},
                                               {122, 184},
                                               {124, 187},
                                               {126, 184},
                                               {128, 187},
                                               {130, 184},
                                               {132, 187},
                                               {134, 184},
                                               {136, 187}}};

// The column at `offset` from the anchor, towards the way the fish faces.
std::int16_t Col(std::int16_t x, Facing facing, std::int16_t offset) {
  return static_cast<std::int16_t>(x + static_cast<std::int16_t>(facing) * offset);
}

template <std::size_t N>
void DrawZigzag(std::int16_t x, Facing facing, const std::array<Tooth, N>& points) {
  for (std::size_t i = 1; i < N; ++i) {
    pc::Line(Col(x, facing, points[i - 1].dx), points[i - 1].y, Col(x, facing, points[i].dx),
             points[i].y);
  }
}

void DrawFish(std::int16_t x, Facing facing, Fins fins) {
  const auto c = [x, facing](std::int16_t offset) { return Col(x, facing, offset); };

  // Body: back, forehead, open mouth, chin and belly, filled yellow.
  pc::SetColor(pc::Yellow);
  pc::Line(c(64), 179, c(88), 163);
  pc::Line(c(88), 163, c(120), 163);
  pc::Line(c(120), 163, c(136), 179);
  pc::Line(c(136), 179, c(120), 179);
  pc::Line(c(120), 179, c(120), 187);
  pc::Line(c(120), 187, c(136), 187);
  pc::Line(c(136), 187, c(128), 195);
  pc::Line(c(128), 195, c(88), 195);
  pc::Line(c(88), 195, c(64), 179);
  pc::SetFillStyle(pc::LtBkSlashFill, pc::Yellow);
  pc::FloodFill(c(88), 179, pc::Yellow);

  // Tail fin, behind the tail joint.
  pc::SetColor(pc::Brown);
  pc::Line(c(fins.t), 171, c(fins.t), 187);
  pc::Line(c(fins.t), 187, c(64), 179);
  pc::Line(c(fins.t), 171, c(64), 179);
  pc::SetFillStyle(pc::LtBkSlashFill, pc::Brown);
  pc::FloodFill(c(fins.tf), 173, pc::Brown);

  // Side fin, on the body, pointing forward.
  pc::Line(c(fins.s), 171, c(fins.s), 187);
  pc::Line(c(fins.s), 187, c(98), 179);
  pc::Line(c(fins.s), 171, c(98), 179);
  pc::SetFillStyle(pc::LtBkSlashFill, pc::Brown);
  pc::FloodFill(c(fins.sf), 173, pc::Brown);

  // Red eye with a yellow rim, white teeth.
  pc::SetColor(pc::Yellow);
  pc::SetFillStyle(pc::SolidFill, pc::Red);
  pc::FillEllipse(c(113), 172, 3, 3);
  pc::SetColor(pc::White);
  DrawZigzag(x, facing, kUpperTeeth);
  DrawZigzag(x, facing, kLowerTeeth);
}

// A blue oval of river water over rows 160..200, wide enough to cover the fish
// this page held two frames ago. The fill style is set by the caller.
void WipeOldFish(std::int16_t centre) {
  pc::SetColor(pc::Blue);
  pc::FillEllipse(centre, 180, 73, 20);
}

// The rhombus at the tip of the animal's tail, in the river.
void RedrawTailTip() {
  pc::SetColor(pc::White);
  pc::Line(330, 160, 340, 170);
  pc::Line(340, 170, 320, 190);
  pc::Line(320, 190, 300, 170);
  pc::Line(300, 170, 310, 160);
}

// Before the right-facing fish at the new anchor fishX.
void PrepareFirstPassFrame(std::int16_t fishX) {
  pc::SetFillStyle(pc::SolidFill, pc::Blue);
  RedrawTailTip();
  WipeOldFish(static_cast<std::int16_t>(fishX + 100));
}

// Before the left-facing fish at the new anchor fishX.
void PrepareSecondPassFrame(std::int16_t fishX) {
  pc::SetFillStyle(pc::SolidFill, pc::Blue);
  WipeOldFish(static_cast<std::int16_t>(fishX - 75));
}

}  // namespace

void DrawFishRightA(std::int16_t x) {
  DrawFish(x, Facing::kRight, {53, 54, 80, 81});
}
void DrawFishRightB(std::int16_t x) {
  DrawFish(x, Facing::kRight, {46, 47, 85, 86});
}
void DrawFishLeftA(std::int16_t x) {
  DrawFish(x, Facing::kLeft, {42, 43, 80, 81});
}
void DrawFishLeftB(std::int16_t x) {
  DrawFish(x, Facing::kLeft, {46, 47, 75, 77});
}

void SwimLeftToRight() {
  std::int16_t fishX = kFirstPassStart;
  do {
    pc::SetActivePage(0);
    fishX += 3;
    PrepareFirstPassFrame(fishX);
    DrawFishRightA(fishX);
    pc::SetVisualPage(0);
    pc::Delay(3000);

    pc::SetActivePage(1);
    fishX += 3;
    PrepareFirstPassFrame(fishX);
    DrawFishRightB(fishX);
    pc::SetVisualPage(1);
    pc::Delay(3000);
  } while (fishX <= 600);
}

void PauseBetweenPasses() {
  pc::Delay(10000);
}

void SwimRightToLeft() {
  std::int16_t fishX = kSecondPassStart;
  do {
    pc::SetActivePage(0);
    fishX -= 15;
    PrepareSecondPassFrame(fishX);
    DrawFishLeftA(fishX);
    pc::SetVisualPage(0);
    // A short beep while the fish is under the animal.
    if (fishX > 300 && fishX < 500) {
      pc::Sound(12005);
      pc::Delay(50);
      pc::NoSound();
    }
    pc::Delay(500);

    pc::SetActivePage(1);
    fishX -= 15;
    PrepareSecondPassFrame(fishX);
    DrawFishLeftB(fishX);
    pc::SetVisualPage(1);
    pc::Delay(500);
  } while (fishX >= 10);
}

}  // namespace river
