/*
 * Pairs the events that show and remove a line into cues, then cuts overlapping cues into
 * successive texts. Take finds an open line by its kind and id in on_view_, which holds the index
 * of its cue; cues_ only grows, so the indexes stay valid.
 */
#include "frontends/headless/subtitle_cues.h"

#include <algorithm>
#include <set>

namespace pc {

void SubtitleCues::Take(Micros t, const MachineEvent& event) {
  const bool caption = std::holds_alternative<CaptionEvent>(event);
  const SubtitleLine* line = caption
                                 ? static_cast<const SubtitleLine*>(&std::get<CaptionEvent>(event))
                             : std::holds_alternative<SubtitleEvent>(event)
                                 ? static_cast<const SubtitleLine*>(&std::get<SubtitleEvent>(event))
                                 : nullptr;
  if (line == nullptr) return;
  const auto same = [&](const OnView& v) { return v.caption == caption && v.id == line->id; };
  const auto shown = std::find_if(on_view_.begin(), on_view_.end(), same);
  // A line shown again under the same id ends its former cue here and opens a new one below.
  if (shown != on_view_.end()) {
    cues_[shown->cue].end = t;
    on_view_.erase(shown);
  }
  if (!line->on) return;
  on_view_.push_back({caption, line->id, cues_.size()});
  cues_.push_back({t, kNever, line->english});
}

std::vector<SubtitleCue> SubtitleCues::Cues(Micros end) const {
  std::vector<SubtitleCue> cues;
  for (SubtitleCue cue : cues_) {
    cue.end = std::min(cue.end, end);
    // Also drops a line that came after `end`, as its end now lies before its start.
    if (cue.end > cue.start) cues.push_back(std::move(cue));
  }
  return cues;
}

// All starts and ends, sorted, cut time into stretches within which the lines on view stay the
// same: A from 0 to 10 and B from 4 to 6 give A until 4, both until 6, then A until 10.
std::vector<SubtitleCue> OneAtATime(const std::vector<SubtitleCue>& cues) {
  std::set<Micros> moments;
  for (const SubtitleCue& cue : cues) moments.insert({cue.start, cue.end});
  std::vector<SubtitleCue> texts;
  for (auto at = moments.begin(); at != moments.end() && std::next(at) != moments.end(); ++at) {
    const Micros from = *at, to = *std::next(at);
    std::string text;
    for (const SubtitleCue& cue : cues) {
      if (cue.start > from || cue.end < to) continue;
      if (!text.empty()) text += '\n';
      text += cue.text;
    }
    if (text.empty()) continue;
    if (!texts.empty() && texts.back().end == from && texts.back().text == text) {
      texts.back().end = to;
    } else {
      texts.push_back({from, to, std::move(text)});
    }
  }
  return texts;
}

}  // namespace pc
