// SinkExport: an export that streams the run's pictures and sound into a
// file through a VideoSink (the MP4 video, the GIF), on a thread of its own
// (ordered_worker.h) so that scaling and encoding overlap the run. Pictures
// and samples are copied into a short queue and reach the sink in the order
// given, so its output is the same as when it is called directly. The sink
// writes into the OutputFile's stream; the file takes its name once the
// sink has finished it. A sink that failed is not called again, not even to
// finish, and leaves nothing, nor does one dropped before the end.
//
//   auto file = OutputFile::Create(dir, "video.gif");
//   auto sink = GifRecording::Open(**file);
//   SinkExport gif(std::move(*file), std::move(*sink));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/headless/export.h"
#include "frontends/headless/ordered_worker.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/subtitle_cues.h"
#include "frontends/headless/video_sink.h"

namespace pc {

class SinkExport : public Export {
 public:
  // `sink` writes into `file`'s stream; with `subtitles`, it is given the
  // run's subtitle cues at the end, one text at a time.
  SinkExport(std::unique_ptr<OutputFile> file, std::unique_ptr<VideoSink> sink,
             bool subtitles = false);

  // The picture of each retrace where it changed.
  bool OnRetrace(RetraceView& retrace) override;
  bool AddSamples(const std::vector<std::int16_t>& samples) override;
  // The subtitle and caption events, where the sink carries subtitles.
  bool OnEarlierEvent(const MachineEvent& event) override;
  bool OnEvent(const EventView& event) override;
  // The picture on view at the end, then the sink finished and the file
  // given its name.
  Expected<Done> Finish(RetraceView& end) override;
  const std::string& error() const override { return worker_.error(); }
  std::optional<FileId> file() const override { return file_->id(); }

 private:
  // A call of the sink's, waiting for the sink's thread.
  struct Call {
    bool is_picture = false;
    Micros t = 0;
    RgbImage picture;
    std::vector<std::int16_t> samples;
  };

  bool AddPicture(Micros t, const RgbImage& picture);
  // On the sink's thread.
  Expected<Done> Pass(Call& call);

  std::unique_ptr<OutputFile> file_;  // outlives the sink, which writes into it
  std::unique_ptr<VideoSink> sink_;
  bool subtitles_;
  SubtitleCues cues_;
  OrderedWorker<Call> worker_;
};

}  // namespace pc
