// VideoEncoder: the libav side of the recorder's video (video_writer.h): the
// H.264 and AAC encoders and the MP4 muxer. The pictures are encoded and the
// file written on a thread of their own, so that the next pictures are
// scaled and converted meanwhile; the sound is encoded on the sender's
// thread, as it comes. Everything reaches the file in the order it was sent,
// so the file is the same as when all of it runs on one thread. Built into
// the video module.
//
//   auto encoder = VideoEncoder::Open(file.stream(), 960, 720, 44100);
//   (*encoder)->Send(picture, VideoEncoder::kPicture);  // yuv420p, pts in ms
//   (*encoder)->Send(sound, VideoEncoder::kSound);      // pts in samples
//   (*encoder)->Finish(end_ms, nullptr);
//
// Pictures: H.264 (MPEG-4 part 2 where no H.264 encoder is built in) with
// BT.709 colours, a variable frame rate: each frame lasts until the next one,
// the last until the end. Sound: AAC, mono. The encoder settings are fixed,
// and the encoders bit-exact and deterministic, so the same frames give the
// same file on any machine. The file is written into a stream of the
// caller's (libav's I/O calls back into it), which must be seekable: the
// muxer patches sizes and puts the file's index at the end.
//
// Errors: Open returns an error with the reason; after a failed encode or
// write, Send returns false, error() says why, and later frames are dropped.
// An encoder destroyed before Finish leaves an unfinished file.
#pragma once

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/frame.h>
}

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "base/expected.h"

namespace pc {

struct AvFrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using AvFrame = std::unique_ptr<AVFrame, AvFrameCloser>;
struct AvPacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using AvPacket = std::unique_ptr<AVPacket, AvPacketCloser>;

class VideoEncoder {
 public:
  enum Stream { kPicture, kSound };

  // `out` must outlive the encoder.
  static Expected<std::unique_ptr<VideoEncoder>> Open(std::ostream& out, int width, int height,
                                                      int audio_rate);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // A frame of sound as the audio encoder takes it, its buffer allocated;
  // null when out of memory.
  AvFrame NewSoundFrame() const;
  int sound_frame_samples() const;

  // A picture: queues a reference to `frame` (waiting while a few are
  // queued); the caller may change its data once av_frame_make_writable says
  // so. Sound: encodes `frame` and queues its packets, with those of the
  // sound before when they are still queued.
  bool Send(const AVFrame& frame, Stream stream);
  // Drains the video encoder, ends the last picture at end_ms (after its
  // start), encodes `last_sound` (the sound's last, shorter frame, if any),
  // drains the audio encoder and writes the file's index.
  Expected<Done> Finish(std::int64_t end_ms, const AVFrame* last_sound);

  // Why Send returned false; set before it does, and left alone after.
  const std::string& error() const { return error_; }

  struct Codecs;

 private:
  // A picture to encode, or the sound's packets, or the end.
  struct Job {
    AvFrame frame;
    std::vector<AvPacket> packets;
    Stream stream = kPicture;
    bool end = false;
    std::int64_t end_ms = 0;
  };

  explicit VideoEncoder(std::unique_ptr<Codecs> codecs);
  bool Push(Job job);
  // Keeps the first reason; false.
  bool Failed(const std::string& why);
  void Work();

  std::unique_ptr<Codecs> codecs_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  bool failed_ = false;    // error_ is set
  bool stopping_ = false;  // destroyed before the end
  bool done_ = false;      // the end is written, or the writer gave up
  std::string error_;
  std::thread worker_;
};

}  // namespace pc
