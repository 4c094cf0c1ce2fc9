// GifRecording: the recorder's animated GIF, a video without sound.
// Pictures of every native size go onto one 640 x 480 canvas, the
// monitor's 4:3 shape with square, sharp pixels (gif_picture.h), so text
// screens and graphics scenes share the file; GifWriter does the rest. The
// file is an OutputFile (output_file.h): it takes its name only once whole,
// and a GIF that failed, or was never finished, leaves nothing under either
// name.
#pragma once

#include <filesystem>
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
  // An error with the reason when the file cannot be started (a directory
  // under that name, no room, no right to write).
  static Expected<std::unique_ptr<GifRecording>> Create(const std::filesystem::path& path);
  GifRecording(const GifRecording&) = delete;
  GifRecording& operator=(const GifRecording&) = delete;

  // The picture on view from time t on, at its native size.
  bool AddPicture(Micros t, const RgbImage& native) override;
  // The sound has no place in a GIF.
  bool AddSamples(const std::vector<std::int16_t>&) override { return true; }
  // Ends the animation at time t and gives the file its name.
  Expected<Done> Finish(Micros t) override;
  const std::string& error() const override;

 private:
  explicit GifRecording(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<GifWriter> writer_;
  GifPicture picture_;
};

}  // namespace pc
