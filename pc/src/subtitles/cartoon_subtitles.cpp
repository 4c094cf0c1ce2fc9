#include "subtitles/cartoon_subtitles.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace pc {

const SubtitleTable& SubtitlesOf(std::string_view program) {
  static std::mutex mutex;
  static std::map<std::string, SubtitleTable, std::less<>> parsed;
  const std::lock_guard lock(mutex);
  if (const auto found = parsed.find(program); found != parsed.end()) return found->second;
  SubtitleTable table;
  for (const SubtitleSource& source : SubtitleSources()) {
    if (source.program != program) continue;
    if (Expected<SubtitleTable> read = ParseSubtitleTable(source.text)) {
      table = std::move(*read);
    } else {
      std::fprintf(stderr, "programs/%.*s/subtitles.txt: %s; no subtitles shown\n",
                   static_cast<int>(program.size()), program.data(), read.error().message.c_str());
    }
  }
  return parsed.emplace(std::string(program), std::move(table)).first->second;
}

}  // namespace pc
