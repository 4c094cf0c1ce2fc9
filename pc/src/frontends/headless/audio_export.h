// AudioExport: audio.wav, the recording's sound (wav_writer.h), written as
// the run goes and named once whole (output_file.h). Sound past what a WAV
// file holds is left out, and said, the file whole and shorter than the run.
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/file_failures.h"
#include "frontends/headless/streamed_export.h"
#include "frontends/headless/wav_writer.h"

namespace pc {

class AudioExport : public StreamedExport {
 public:
  // The file `name`, its warnings said to `failures`.
  AudioExport(std::unique_ptr<OutputFile> file, std::string name,
              std::shared_ptr<FileFailures> failures);

  bool AddSamples(const std::vector<std::int16_t>& samples) override;
  Expected<Done> Finish(RetraceView& end) override;

 private:
  std::string name_;
  std::shared_ptr<FileFailures> failures_;
  WavWriter wav_;
};

}  // namespace pc
