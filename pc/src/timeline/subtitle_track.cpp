/*
 * Keeps the lines on view by replacement: a subtitle or caption event removes the line it names,
 * then adds it at the back if it is on.
 */
#include "timeline/subtitle_track.h"

#include <algorithm>
#include <variant>

namespace pc {

void SubtitleTrack::BeginRun() {
  lines_.clear();
}

void SubtitleTrack::Take(const MachineEvent& event) {
  const bool caption = std::holds_alternative<CaptionEvent>(event);
  const SubtitleLine* line = nullptr;
  if (caption) {
    line = &std::get<CaptionEvent>(event);
  } else if (const auto* subtitle = std::get_if<SubtitleEvent>(&event)) {
    line = subtitle;
  }
  if (line == nullptr) return;
  // Kind and id must both match, so text 3 and caption 3 can be on view together.
  std::erase_if(lines_, [&](const SubtitleText& shown) {
    return shown.caption == caption && shown.id == line->id;
  });
  if (line->on) lines_.push_back({caption, line->id, line->english, line->russian});
}

}  // namespace pc
