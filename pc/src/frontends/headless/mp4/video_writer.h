// VideoWriter: streams a recording into an MP4 file, the run as the viewer
// would see and hear it. Built into the video module (see video_sink.h).
//
//   auto video = VideoWriter::Open(file.stream(), 44100, look);
//   (*video)->AddPicture(t, picture);   // at every retrace where it may have changed
//   (*video)->AddSamples(samples);      // the speaker, continuing from time 0
//   (*video)->AddSubtitles(texts);      // with a text track: once, before Finish
//   (*video)->Finish(end);
//
// Pictures in the period monitor's 4:3 shape: 960 x 720, or 1440 x 1080
// under the monitor's look (VideoFrameWidth and VideoFrameHeight in
// video_sink.h). Each picture goes through the scaler with the look
// given (picture/scaler.h), and only what it changed is converted to the
// encoder's yuv420p; the encoding and the file are VideoEncoder's
// (video_encoder.h), on a thread of its own. The frame rate is variable: a
// picture equal to the one before is not encoded; each frame is stamped with
// its virtual time to the millisecond and lasts until the next one, the last
// until the end time. Sound: AAC, mono, at the rate given to Open. Text,
// where asked for: a mov_text track in English, off by default.
//
// Frames and samples stream through the encoders; memory stays bounded
// however long the run. Errors: Open returns an error with the reason; after
// a failed encode or write, AddPicture and AddSamples return false, error()
// says why, and every later call does nothing. A writer destroyed before
// Finish leaves an unfinished file; one finished leaves the rest of the
// stream's buffering to its owner (an OutputFile's commit).
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "clock/micros.h"
#include "frontends/headless/video_sink.h"
#include "picture/picture_look.h"
#include "video/rgb_image.h"

namespace pc {

class VideoWriter : public VideoSink {
 public:
  // Writes into `out`, which must be seekable, readable (the index is moved
  // to the front) and outlive the writer; with a text track where
  // `text_track`.
  static Expected<std::unique_ptr<VideoWriter>> Open(std::iostream& out, int audio_rate,
                                                     const PictureLook& look,
                                                     bool text_track = false);
  ~VideoWriter() override;
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // The picture on view from time t on; times never decrease. An empty
  // picture is ignored.
  bool AddPicture(Micros t, const RgbImage& picture) override;
  // The next samples of the sound; the first sample is at time 0.
  bool AddSamples(const std::vector<std::int16_t>& samples) override;
  // The text track's texts, one at a time, in the video's times; kept for
  // Finish. A writer without a text track refuses them.
  bool AddSubtitles(const std::vector<SubtitleCue>& texts) override;
  // Ends the video at time t (the last picture lasts at least 1 ms), drains
  // the encoders and writes the file's index. An error with the reason when
  // anything failed.
  Expected<Done> Finish(Micros t) override;

  const std::string& error() const override;

  struct State;

 private:
  explicit VideoWriter(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace pc
