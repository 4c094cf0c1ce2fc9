/*
 * Streams sound samples into a WAV file as they arrive; at the end, an error from the WAV writer
 * becomes only a warning while the file itself is whole, and Keep gives the result.
 */
#include "frontends/headless/audio_export.h"

#include "speaker/synth.h"

namespace pc {

// The base class takes the file first, so stream() is ready when wav_ is built on it.
AudioExport::AudioExport(std::unique_ptr<OutputFile> file, std::string name,
                         std::shared_ptr<FileFailures> failures)
    : StreamedExport(std::move(file)),
      name_(std::move(name)),
      failures_(std::move(failures)),
      wav_(stream(), kSoundRate) {}

bool AudioExport::AddSamples(const std::vector<std::int16_t>& samples) {
  wav_.Write(samples);
  return Whole();
}

Expected<Done> AudioExport::Finish(RetraceView&) {
  if (const Expected<Done> finished = wav_.Finish(); !finished && Whole()) {
    failures_->Warn(name_, finished.error().message);
  }
  return Keep();
}

}  // namespace pc
