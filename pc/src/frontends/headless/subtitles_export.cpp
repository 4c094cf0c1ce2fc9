/*
 * Clips the gathered cues at the recording's end and writes them in both formats, each through its
 * own OutputFile.
 */
#include "frontends/headless/subtitles_export.h"

#include "frontends/headless/output_file.h"
#include "frontends/headless/subtitle_files.h"

namespace pc {

Expected<Done> SubtitlesExport::Finish(RetraceView& end) {
  const std::vector<SubtitleCue> cues = cues_.Cues(end.recorded_t());
  for (const auto& [name, text] :
       {std::pair{vtt_name_, WebVttText(cues)}, std::pair{srt_name_, SrtText(cues)}}) {
    Expected<std::unique_ptr<OutputFile>> file = OutputFile::Create(dir_, name);
    if (!file) return Invalid(dir_->PathOf(name).string() + ": " + file.error().message);
    (*file)->stream() << text;
    // The first file is committed before the second is created, so an error over the second comes
    // when the first already has its name.
    if (const Expected<Done> kept = (*file)->Commit(); !kept) {
      return Invalid(dir_->PathOf(name).string() + ": " + kept.error().message);
    }
  }
  return Done{};
}

}  // namespace pc
