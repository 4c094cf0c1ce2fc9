// VideoSink: where the recorder streams the run as a video. The encoder
// (VideoWriter, on the libav* libraries) lives in a module of its own that is
// loaded only when a video is asked for, so a recording without one, and
// every program's start-up, pays nothing for the encoders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/expected.h"
#include "clock/micros.h"
#include "picture/picture_look.h"
#include "video/rgb_image.h"

namespace pc {

class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // The picture on view from time t on; times never decrease.
  virtual bool AddPicture(Micros t, const RgbImage& picture) = 0;
  // The next samples of the sound; the first sample is at time 0.
  virtual bool AddSamples(const std::vector<std::int16_t>& samples) = 0;
  // Ends the video at time t and completes the file.
  virtual Expected<Done> Finish(Micros t) = 0;
  virtual const std::string& error() const = 0;
};

// Loads the video module from the program's directory and opens a video at
// `path`, its pictures shown with `look`; an error with the reason when
// either fails.
Expected<std::unique_ptr<VideoSink>> OpenVideoSink(const std::string& path, int audio_rate,
                                                   const PictureLook& look);

// The module's entry, looked up by name: puts the new sink, or the reason it
// could not be opened, into *opened.
extern "C" void CartoonsOpenVideo(const char* path, int audio_rate, const PictureLook* look,
                                  Expected<std::unique_ptr<VideoSink>>* opened);

}  // namespace pc
