// SinkExport: an export that streams the run's pictures and sound into a
// file through a VideoSink (the MP4 video, the GIF), on a thread of its own
// so that scaling and encoding overlap the run (background_sink.h). The
// sink writes into the OutputFile's stream; the file takes its name once
// the sink has finished it, and a sink that failed, or was never finished,
// leaves nothing.
//
//   auto file = OutputFile::Create(dir / "video.gif");
//   auto sink = GifRecording::Open(**file);
//   SinkExport gif(std::move(*file), std::move(*sink));
#pragma once

#include <memory>
#include <string>

#include "frontends/headless/background_sink.h"
#include "frontends/headless/export.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/video_sink.h"

namespace pc {

class SinkExport : public Export {
 public:
  // `sink` writes into `file`'s stream.
  SinkExport(std::unique_ptr<OutputFile> file, std::unique_ptr<VideoSink> sink)
      : file_(std::move(file)), sink_(std::move(sink)) {}

  // The picture of each retrace where it changed.
  bool OnRetrace(RetraceView& retrace) override;
  bool AddSamples(const std::vector<std::int16_t>& samples) override;
  // The picture on view at the end, then the sink finished and the file
  // given its name.
  Expected<Done> Finish(RetraceView& end) override;
  const std::string& error() const override { return sink_.error(); }

 private:
  std::unique_ptr<OutputFile> file_;  // outlives the sink, which writes into it
  BackgroundSink sink_;
};

}  // namespace pc
