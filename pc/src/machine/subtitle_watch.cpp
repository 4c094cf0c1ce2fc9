/*
 * Follows which of the table's texts and sounds are on, and emits an event at each change. Console
 * texts are kept with their cells and checked against the text memory; graphics texts are kept as
 * bare ids until a clear or mode change. Captions run apart from both, one at a time, driven by
 * Sound and NoSound.
 */
#include "machine/subtitle_watch.h"

#include <algorithm>

#include "pc/cp866.h"

namespace pc {

// The table is held by reference, so it must outlive the watch.
SubtitleWatch::SubtitleWatch(const SubtitleTable& table, Emit emit)
    : table_(table), emit_(std::move(emit)) {}

void SubtitleWatch::Show(int id) {
  const TextSubtitle& text = table_.texts[static_cast<std::size_t>(id)];
  emit_(SubtitleEvent{{id, true, text.english, text.original}});
}

void SubtitleWatch::Leave(int id) {
  emit_(SubtitleEvent{{id, false, {}, {}}});
}

bool SubtitleWatch::StillShown(ConsoleText& text, const TextMemory& memory) {
  int top = TextMemory::kRows;
  // The topmost row limits the shift, so no cell is looked up above row 0. A text on rows 5 and 6
  // is tried at shifts 0 to 5; found at 2, its cells move to rows 3 and 4.
  for (const TextConsole::CellPos& cell : text.cells) top = std::min(top, cell.row);
  const auto shown_up = [&](int rows) {
    for (std::size_t i = 0; i < text.cells.size(); ++i) {
      const TextConsole::CellPos& cell = text.cells[i];
      if (memory.at(cell.col, cell.row - rows).ch != static_cast<std::uint8_t>(text.chars[i]))
        return false;
    }
    return true;
  };
  for (int rows = 0; rows <= top; ++rows) {
    if (!shown_up(rows)) continue;
    for (TextConsole::CellPos& cell : text.cells) cell.row -= rows;
    return true;
  }
  return false;
}

void SubtitleWatch::ConsoleWritten(std::string_view cp866, std::string_view utf8,
                                   std::span<const TextConsole::CellPos> cells,
                                   const TextMemory& memory) {
  // Texts that this write destroyed leave first, before the new one is announced.
  TextChanged(memory);
  const int id = table_.FindText(utf8);
  if (id < 0 || cells.empty()) return;
  ConsoleText text{id, {}, {cells.begin(), cells.end()}};
  for (char byte : cp866) {
    // Only the characters shown take cells (not carriage returns and the like).
    const auto ch = static_cast<std::uint8_t>(byte);
    if (ch != 7 && ch != 8 && ch != 10 && ch != 13) text.chars += byte;
  }
  // Characters and cells must pair one to one for later checks, and a text no longer whole in
  // memory is not announced.
  if (text.chars.size() != text.cells.size() || !StillShown(text, memory)) return;
  const auto same = [id](const ConsoleText& t) { return t.id == id; };
  if (const auto on = std::find_if(console_.begin(), console_.end(), same); on != console_.end()) {
    *on = std::move(text);  // written again: followed where it is now
    return;
  }
  console_.push_back(std::move(text));
  Show(id);
}

void SubtitleWatch::TextChanged(const TextMemory& memory) {
  // An unchanged generation means the same contents, so the cell comparison is skipped.
  if (memory.generation() == checked_generation_) return;
  checked_generation_ = memory.generation();
  std::erase_if(console_, [&](ConsoleText& text) {
    if (StillShown(text, memory)) return false;
    Leave(text.id);
    return true;
  });
}

void SubtitleWatch::GraphicsText(std::string_view cp866) {
  // Most cartoons' tables have no texts: nothing to convert or look up.
  if (table_.texts.empty()) return;
  const int id = table_.FindText(Cp866ToUtf8(cp866));
  if (id < 0 || std::find(graphics_.begin(), graphics_.end(), id) != graphics_.end()) return;
  graphics_.push_back(id);
  Show(id);
}

void SubtitleWatch::ScreenCleared() {
  for (int id : graphics_) Leave(id);
  graphics_.clear();
}

// Console texts leave here without a look at the memory; a caption stays on.
void SubtitleWatch::ModeChanged() {
  ScreenCleared();
  for (const ConsoleText& text : console_) Leave(text.id);
  console_.clear();
}

void SubtitleWatch::Sound(int hz) {
  if (caption_ >= 0) return;
  for (std::size_t i = 0; i < table_.sounds.size(); ++i) {
    const SoundCaption& caption = table_.sounds[i];
    // Both ends of the range are included, and the first match in table order wins.
    if (hz < caption.from_hz || hz > caption.to_hz) continue;
    caption_ = static_cast<int>(i);
    stops_left_ = caption.stops;
    emit_(CaptionEvent{{caption_, true, caption.english, caption.russian}});
    return;
  }
}

void SubtitleWatch::NoSound() {
  // With stops at 3, the first two calls only count down and the third ends the caption.
  if (caption_ < 0 || --stops_left_ > 0) return;
  emit_(CaptionEvent{{caption_, false, {}, {}}});
  caption_ = -1;
}

}  // namespace pc
