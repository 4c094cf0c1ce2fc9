// Program-test helpers that read recorded media with Debian's ffprobe and
// ffmpeg, players' own decoders, independent of the recorder's encoders.
//
//   std::vector<MediaStream> streams = ProbeStreams(r.dir + "/video.gif");
//   std::vector<FrameTime> frames = VideoFrames(path);
//   pc::RgbImage picture = DecodeFrame(path, FrameOnView(frames, 2.5), 640, 480);
//   std::vector<std::int16_t> sound = DecodeSound(path, 44100, 15.0);
//
// Each helper fails the test (ADD_FAILURE) and returns what it has when the
// tool cannot be run or says nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "video/rgb_image.h"

struct MediaStream {
  std::string codec_type;   // "video", "audio", "subtitle"
  std::string codec_name;   // "gif", "h264", "aac", "mov_text"
  std::string language;     // "eng"; "und" where not said
  bool is_default = false;  // shown unless the viewer chooses otherwise
  int width = 0, height = 0;
  std::string display_aspect_ratio;  // "4:3"
  double duration = 0;               // seconds
};

std::vector<MediaStream> ProbeStreams(const std::string& path);

struct FrameTime {
  double start = 0;     // seconds
  double duration = 0;  // seconds
};

// The video stream's frames in order, as the demuxer times them.
std::vector<FrameTime> VideoFrames(const std::string& path);
// The index of the frame on view at `seconds`; -1 before the first.
int FrameOnView(const std::vector<FrameTime>& frames, double seconds);

// Frame number `index` of the video stream, decoded to RGB at its size.
pc::RgbImage DecodeFrame(const std::string& path, int index, int width, int height);

// The file's first text track, as ffmpeg converts it to WebVTT.
std::string TextTrackAsWebVtt(const std::string& path);

// The first `seconds` of the sound, mono 16-bit at `rate`.
std::vector<std::int16_t> DecodeSound(const std::string& path, int rate, double seconds);
