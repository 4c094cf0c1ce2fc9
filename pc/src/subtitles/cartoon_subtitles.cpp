/*
 * Builds a program's SubtitleTable from the built-in data on first request and keeps it for later
 * calls, under one lock for lookup and build.
 */
#include "subtitles/cartoon_subtitles.h"

#include <map>
#include <mutex>
#include <string>

namespace pc {

const SubtitleTable& SubtitlesOf(std::string_view program) {
  static std::mutex mutex;
  static std::map<std::string, SubtitleTable, std::less<>> made;
  const std::lock_guard lock(mutex);
  if (const auto found = made.find(program); found != made.end()) return found->second;
  SubtitleTable table;
  for (const BuiltInTable& built : BuiltInTables()) {
    if (built.program != program) continue;
    for (const BuiltInText& t : built.texts) table.texts.push_back({t.original, t.english});
    for (const BuiltInSound& s : built.sounds) {
      table.sounds.push_back({s.from_hz, s.to_hz, s.stops, s.english, s.russian});
    }
  }
  // Map nodes stay put as others are added, so the reference outlives the lock.
  return made.emplace(std::string(program), std::move(table)).first->second;
}

}  // namespace pc
