// VideoSink: where the recorder streams the run as a video. The encoder
// (VideoWriter, on the libav* libraries) lives in a module of its own that is
// loaded only when a video is asked for, so a recording without one, and
// every program's start-up, pays nothing for the encoders.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clock/micros.h"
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
  virtual bool Finish(Micros t, std::string& error) = 0;
  virtual const std::string& error() const = 0;
};

// Loads the video module from the program's directory and opens a video at
// `path`; nullptr with the reason in `error` when either fails.
std::unique_ptr<VideoSink> OpenVideoSink(const std::string& path, int audio_rate,
                                         std::string& error);

// The module's entry, looked up by name: a new sink the caller owns, or
// nullptr with the reason in *error.
extern "C" VideoSink* CartoonsOpenVideo(const char* path, int audio_rate, std::string* error);

}  // namespace pc
