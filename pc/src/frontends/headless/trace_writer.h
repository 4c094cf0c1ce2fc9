// Writes the machine's events as JSON lines: one object per event with its
// virtual time `t_us` and its kind `ev`, then the kind's fields:
//
//   {"t_us":0,"ev":"mode","w":640,"h":350,"pages":2}   {"t_us":0,"ev":"mode","text":true}
//   visual_page (page)   palette (reg, r, g, b)   bkcolor (color)
//   sound (hz requested, actual_hz made)   nosound   wait   key (ascii, scan)
//   console (text, UTF-8)   exit (code; keys_left when keys were left unread)
//   subtitle, caption (id; on view: en and ru, the English and the Russian
//     line; leaving: off true)
//
// A recording that begins later than the run says where, first:
//   {"t_us":340000000,"ev":"from"}
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "clock/micros.h"
#include "machine/events.h"

namespace pc {

// `text` as a JSON string literal, quotes included; `text` is UTF-8.
std::string JsonString(std::string_view text);

class TraceWriter {
 public:
  explicit TraceWriter(std::ostream& out) : out_(out) {}
  void Write(Micros t, const MachineEvent& event);
  void WriteBeginning(Micros t);

 private:
  void WriteFields(const ModeEvent& e);
  void WriteFields(const VisualPageEvent& e);
  void WriteFields(const PaletteEvent& e);
  void WriteFields(const BkColorEvent& e);
  void WriteFields(const SoundEvent& e);
  void WriteFields(const KeyEvent& e);
  void WriteFields(const ConsoleEvent& e);
  void WriteFields(const ExitEvent& e);
  void WriteFields(const SubtitleLine& e);
  // Kinds without fields.
  void WriteFields(const NoSoundEvent&) {}
  void WriteFields(const WaitEvent&) {}

  std::ostream& out_;
};

}  // namespace pc
