// The PC speaker: channel 2 of the interval timer counts down a 16-bit
// divisor from its 1193182 Hz clock and, while the speaker's gate is open,
// drives the cone with a square wave of 1193182 / divisor Hz. Programs ask
// for a frequency; the speaker sounds the nearest one the divisor can make
// (the divisor is the whole part of 1193182 / hz). Below 19 Hz the divisor
// does not fit in 16 bits: such a request leaves the speaker as it was.
//
// The device only models its state; the machine turns its changes into
// events, and a frontend's synthesiser (speaker/synth.h) into sound.
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

class Speaker {
 public:
  static constexpr double kTimerHz = 1193182.0;
  // Port writes of each request: the timer's control word and the divisor's
  // two bytes; the gate alone to stop.
  static constexpr int kSoundPortWrites = 3;
  static constexpr int kNoSoundPortWrites = 1;

  // Programs the divisor for `hz` and opens the gate; returns the frequency
  // now sounding, or nullopt when `hz` is below what the divisor can make
  // and nothing changed.
  std::optional<double> Sound(std::uint16_t hz);
  // Closes the gate.
  void NoSound() { gate_open_ = false; }

  bool sounding() const { return gate_open_; }
  // The frequency of the square wave while the gate is open.
  double frequency() const { return kTimerHz / divisor_; }

 private:
  std::uint16_t divisor_ = 0xFFFF;
  bool gate_open_ = false;
};

}  // namespace pc
