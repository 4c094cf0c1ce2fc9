// The console library: text window and colours, pauses, speaker, keyboard.
#include "machine/machine.h"
#include "pc/console.h"

namespace pc {

namespace {

// The call is charged before the console is handed over, so a retrace that the charge passes shows
// the screen as it was before the change.
TextConsole& Console() {
  Machine::Get().ChargeCall();
  return Machine::Get().console();
}

}  // namespace

void ClrScr() {
  Console().ClrScr();
  Machine::Get().ConsoleChanged();
}

void GotoXY(std::uint8_t x, std::uint8_t y) {
  Console().GotoXY(x, y);
}

void Window(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
  Console().Window(x1, y1, x2, y2);
}

void TextColor(std::uint8_t color) {
  Console().TextColor(color);
}
void TextBackground(std::uint8_t color) {
  Console().TextBackground(color);
}
std::uint8_t WhereX() {
  return static_cast<std::uint8_t>(Console().WhereX());
}
std::uint8_t WhereY() {
  return static_cast<std::uint8_t>(Console().WhereY());
}

// Milliseconds become microseconds: Delay(55) spends 55000 besides the call's own cost, and the
// retraces due meanwhile are delivered from inside this call.
void Delay(std::uint16_t ms) {
  Machine::Get().ChargeCall();
  Machine::Get().Spend(static_cast<double>(ms) * 1000.0);
}

// No charge here: Machine::Sound charges the call itself, and a second charge would shift virtual
// time.
void Sound(std::uint16_t hz) {
  Machine::Get().Sound(hz);
}
void NoSound() {
  Machine::Get().NoSound();
}
bool KeyPressed() {
  return Machine::Get().KeyPressed();
}
char ReadKey() {
  return Machine::Get().ReadKey();
}

}  // namespace pc
