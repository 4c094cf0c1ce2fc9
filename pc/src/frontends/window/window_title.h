// What the window says of how the cartoon plays: its title, and the note
// over the picture while the program waits for a key or after it ended.
//
//   title  the program's name and how it plays: "villages - playing",
//          "villages - paused", "villages - waiting for a key", or, ended,
//          the note: "villages - ended: Enter plays again, Esc closes";
//          while a seek takes its time, where it goes: "villages - seeking
//          to 2:10" (or "to the end")
//   note   "waiting for a key" while the program waits (paused or not);
//          "ended: Enter plays again, Esc closes" once it ended, its exit
//          code said when it is not 0, or "ended" alone where the window
//          closes with the cartoon; none otherwise
//
// Both are ASCII, which every window manager shows alike, whether it reads
// the title's UTF-8 name or its older Latin-1 one.
#pragma once

#include <string>

#include "timeline/player_host.h"

namespace pc {

// `holds_end`: the last picture stays on view at the end until Enter or Esc
// (the player's default), rather than the window closing with the cartoon.
std::string StateNote(const PlayerState& state, bool holds_end);
std::string WindowTitle(const std::string& program, const PlayerState& state, bool holds_end);

}  // namespace pc
