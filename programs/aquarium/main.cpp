// Aquarium: a fish swims to and fro in a round bowl on a stand.
//
// In 640 x 480 graphics a yellow outline fish appears at the left of a
// magenta bowl, whose top the screen cuts off, on a green stand with a red
// outline. It turns twice on the spot and then swims one pixel a pass from
// x 201 to 389 facing right and back to 200 facing left, over and over; the
// bowl and stand are repainted on every pass, and nothing but the drawing
// speed paces the swim (one lap of 378 passes takes about 2.6 s on the
// default machine). Nothing is heard.
//
// The swim ends by itself after 98 laps, about four minutes on the default
// machine, with the fish back at the left setting off to the right; any key
// ends it sooner, and is read there, so that it answers neither of the
// closing waits. Then the last picture stays on view while the program waits
// for Enter and then for one more key; it ends in graphics mode with exit
// code 0.
//
// If graphics cannot start, two lines on the console say so and ask for
// Enter; after Enter the graphics library halts the program at the fish's
// first drawing call, with its error line and exit code 1.

#include <pc/console.h>
#include <pc/cp866.h>
#include <pc/graph.h>
#include <pc/program.h>
#include <pc/runtime.h>

#include <cstdint>

#include "fish.h"
#include "tank.h"

namespace aquarium {
namespace {

constexpr auto kStartUpFailed = pc::Cp866(" Ошибка инициализации графики ");
constexpr auto kPressEnter = pc::Cp866(" Нажмите <ENTER> ");

std::int16_t graphDriver = 0;
std::int16_t graphMode = 0;
Fish fish;
// The swim runs while this is not 1.
std::int16_t loopCounter = 0;

// A key waiting ends the swim; the key is read, both halves of an extended
// one, so that the closing waits wait for keys of their own. Without a key
// the counter drops by one each time the fish sets off to the right from
// the left turning point.
void CountDownSwim() {
  if (pc::KeyPressed()) {
    do {
      pc::ReadKey();
    } while (pc::KeyPressed());
    loopCounter = 1;
  } else if (fish.facingRight && fish.x == fish.leftBound + 1) {
    --loopCounter;
  }
}

void Main() {
  graphDriver = pc::VGA;
  graphMode = pc::VGAHi;
  pc::InitGraph(graphDriver, graphMode, pc::DriverDirectory());
  if (pc::GraphResult() != pc::grOk) {
    pc::WriteLn(kStartUpFailed);
    pc::WriteLn(kPressEnter);
    pc::ReadLn();
  }

  fish.Init(150, 210, pc::Yellow, true);
  fish.Show();

  loopCounter = 100;
  while (loopCounter != 1) {
    DrawBowl();
    DrawStand();
    fish.Move(1);
    CountDownSwim();
  }

  pc::ReadLn();
  pc::ReadKey();
}

}  // namespace
}  // namespace aquarium

int main() {
  return pc::RunProgram("aquarium", aquarium::Main);
}
