// SubtitlesExport: subtitles.vtt and subtitles.srt, the English of every
// text the run showed and the captions of its sounds (subtitle_cues.h), in
// the recording's own times, from the moment it began; both written whole
// at the end of the run (subtitle_files.h).
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/export.h"
#include "frontends/headless/output_directory.h"
#include "frontends/headless/subtitle_cues.h"

namespace pc {

class SubtitlesExport : public Export {
 public:
  // The files `vtt_name` and `srt_name` in `dir`.
  SubtitlesExport(std::shared_ptr<const OutputDirectory> dir, std::string vtt_name,
                  std::string srt_name)
      : dir_(std::move(dir)), vtt_name_(std::move(vtt_name)), srt_name_(std::move(srt_name)) {}

  bool OnRetrace(RetraceView&) override { return true; }
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  bool OnEarlierEvent(const MachineEvent& event) override {
    cues_.Take(0, event);
    return true;
  }
  bool OnEvent(const EventView& event) override {
    cues_.Take(event.recorded_t, event.event);
    return true;
  }
  Expected<Done> Finish(RetraceView& end) override;
  const std::string& error() const override { return error_; }

 private:
  std::shared_ptr<const OutputDirectory> dir_;
  std::string vtt_name_, srt_name_;
  SubtitleCues cues_;
  std::string error_;
};

}  // namespace pc
