// GifRecording: the recorder's animated GIF, a video without sound.
// Pictures of every native size go onto one 640 x 480 canvas, the
// monitor's 4:3 shape with square, sharp pixels (gif_picture.h), so text
// screens and graphics scenes share the file; GifWriter does the rest. It
// writes into an OutputFile (output_file.h), whose owner gives it its name
// once the GIF is finished, and says why a write failed in the file's own
// words.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "frontends/headless/gif/gif_picture.h"
#include "frontends/headless/gif/gif_writer.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/video_sink.h"
#include "video/rgb_image.h"

namespace pc {

class GifRecording : public VideoSink {
 public:
  // Writes the GIF's start into `file`, which must outlive the recording; an
  // error with the reason when that fails.
  static Expected<std::unique_ptr<VideoSink>> Open(OutputFile& file);
  GifRecording(const GifRecording&) = delete;
  GifRecording& operator=(const GifRecording&) = delete;

  // The picture on view from time t on, at its native size.
  bool AddPicture(Micros t, const RgbImage& native) override;
  // The sound has no place in a GIF.
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  // A GIF has no text track.
  bool AddSubtitles(const std::vector<SubtitleCue>&) override { return true; }
  // Ends the animation at time t and flushes the file.
  Expected<Done> Finish(Micros t) override;
  const std::string& error() const override;

 private:
  explicit GifRecording(OutputFile& file) : file_(file) {}

  OutputFile& file_;
  std::unique_ptr<GifWriter> writer_;
  GifPicture picture_;
};

}  // namespace pc
