// VideoSink: where the recorder streams the run as a video. The encoder
// (VideoWriter, on the libav* libraries) lives in a module of its own that is
// loaded only when a video is asked for, so a recording without one, and
// every program's start-up, pays nothing for the encoders.
#pragma once

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "frontends/headless/subtitle_cues.h"
#include "picture/picture_look.h"
#include "video/rgb_image.h"

namespace pc {

// The video's frame size: the monitor's 4:3 shape, 960 x 720, or 1440 x 1080
// under the monitor's look (its scan lines need three rows a line to show).
inline int VideoFrameWidth(const PictureLook& look) {
  return look.monitor ? 1440 : 960;
}
inline int VideoFrameHeight(const PictureLook& look) {
  return VideoFrameWidth(look) * 3 / 4;
}

class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // The picture on view from time t on; times never decrease.
  virtual bool AddPicture(Micros t, const RgbImage& picture) = 0;
  // The next samples of the sound; the first sample is at time 0.
  virtual bool AddSamples(const std::vector<std::int16_t>& samples) = 0;
  // The texts of a text track, one at a time, once the pictures and the
  // sound are in: for a sink opened with one.
  virtual bool AddSubtitles(const std::vector<SubtitleCue>& texts) = 0;
  // Ends the video at time t and completes the file.
  virtual Expected<Done> Finish(Micros t) = 0;
  virtual const std::string& error() const = 0;
};

// Loads the video module from the program's directory and opens a video
// written into `out` (seekable and readable: sizes are patched, and the
// file's index, written last, is moved to its front), its pictures shown
// with `look`, with an English text track (off by default) where
// `text_track`; an error with the reason when either fails. `out` must
// outlive the sink.
Expected<std::unique_ptr<VideoSink>> OpenVideoSink(std::iostream& out, int audio_rate,
                                                   const PictureLook& look, bool text_track);

// The module's entry, looked up by name: puts the new sink, or the reason it
// could not be opened, into *opened.
extern "C" void CartoonsOpenVideo(std::iostream* out, int audio_rate, const PictureLook* look,
                                  bool text_track, Expected<std::unique_ptr<VideoSink>>* opened);

}  // namespace pc
