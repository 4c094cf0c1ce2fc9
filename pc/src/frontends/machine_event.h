// The observable events of the machine, in time order: what the trace of a
// recording holds, and what a window frontend needs to hear the speaker.
#pragma once

#include <string>

namespace pc {

struct MachineEvent {
  enum class Kind {
    kMode,        // text, or w x h with pages
    kVisualPage,  // page
    kPalette,     // DAC register reg := r, g, b (0..63)
    kBkColor,     // colour 0 shows the hardware colour of `color`
    kSound,       // hz requested, actual_hz made by the timer
    kNoSound,
    kWait,     // a blocking wait for input begins
    kKey,      // ascii, scan entered the key buffer
    kConsole,  // text written on the console (UTF-8)
    kExit,     // code, keys_waiting: keys left unread in the buffer
  };
  MachineEvent() = default;
  explicit MachineEvent(Kind k) : kind(k) {}

  Kind kind = Kind::kExit;
  bool text = false;
  int w = 0, h = 0, pages = 0;
  int page = 0;
  int reg = 0, r = 0, g = 0, b = 0;
  int color = 0;
  int hz = 0;
  double actual_hz = 0;
  int ascii = 0, scan = 0;
  std::string console;
  int code = 0;
  int keys_waiting = 0;
};

}  // namespace pc
