// SubtitleWatch: tells, from the program's text calls, the screen and the
// speaker, when a text or a sound of the cartoon's subtitle table
// (subtitles/subtitle_table.h) comes and goes, as SubtitleEvent and
// CaptionEvent. The machine tells it what happened; it answers through
// `emit`, at that moment.
//
// - A console text, written whole by one call in the text mode, is on view
//   from that call while its characters are still where they were put, or
//   moved up together (a scroll); it leaves when any of them is overwritten
//   (a clear, another text) or scrolled off, and at a mode change.
// - A graphics text is on view from its first call until the screen is
//   cleared or the mode changes: the cartoons repaint a scene around their
//   texts and draw them again, so a repainted picture keeps them. Another
//   call with a text already on view changes nothing.
// - A caption begins with a tone in its range while no caption is on, and
//   ends at its count of speaker stops from then on.
//
// Each of these calls is made whether or not a run is a ghost (which skips
// drawing, not text calls), so a run replayed after a seek reports the same
// lines at the same times.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_console.h"
#include "machine/events.h"
#include "subtitles/subtitle_table.h"
#include "video/text_memory.h"

namespace pc {

class SubtitleWatch {
 public:
  using Emit = std::function<void(const MachineEvent&)>;

  SubtitleWatch(const SubtitleTable& table, Emit emit);

  // A console text written in the text mode: its code page 866 bytes, the
  // same in UTF-8, and where its shown characters went.
  void ConsoleWritten(std::string_view cp866, std::string_view utf8,
                      std::span<const TextConsole::CellPos> cells, const TextMemory& memory);
  // The text memory may have changed (any other write, a clear).
  void TextChanged(const TextMemory& memory);
  // A graphics text drawn, in code page 866.
  void GraphicsText(std::string_view cp866);
  void ScreenCleared();
  void ModeChanged();
  void Sound(int hz);
  void NoSound();

 private:
  struct ConsoleText {
    int id = 0;
    std::string chars;  // code page 866, one a cell
    std::vector<TextConsole::CellPos> cells;
  };

  void Show(int id);
  void Leave(int id);
  // Where `text` is now: true when its characters are in place, or all
  // moved up the same number of rows (then its cells follow them).
  static bool StillShown(ConsoleText& text, const TextMemory& memory);

  const SubtitleTable& table_;
  Emit emit_;
  std::vector<ConsoleText> console_;
  std::vector<int> graphics_;
  std::uint64_t checked_generation_ = 0;
  int caption_ = -1;  // the caption on, or -1
  int stops_left_ = 0;
};

}  // namespace pc
