// VideoEncoder: the libav side of the recorder's video (video_writer.h): the
// H.264 and AAC encoders and the MP4 muxer. The pictures are encoded and the
// file written on a thread of their own (ordered_worker.h), so that the next
// pictures are scaled and converted meanwhile; the sound is encoded on the
// sender's thread, as it comes, and its packets follow in batches.
// Everything reaches the file in the order it was sent, so the file is the
// same as when all of it runs on one thread. Built into the video module.
//
//   auto encoder = VideoEncoder::Open(file.stream(), 960, 720, 44100);
//   (*encoder)->Send(picture, VideoEncoder::kPicture);  // yuv420p, pts in ms
//   (*encoder)->Send(sound, VideoEncoder::kSound);      // pts in samples
//   (*encoder)->Finish(end_ms, nullptr, {});
//
// Text, when opened with a text track: mov_text (the MP4's timed text), its
// language English, not shown unless chosen; its texts are all written at
// the end, each lasting from its start to its end, nothing between.
//
// Pictures: H.264 (MPEG-4 part 2 where no H.264 encoder is built in) with
// BT.709 colours, a variable frame rate: each frame lasts until the next one,
// the last until the end; a frame 2 s or more and 140 frames or more after
// the latest keyframe is a keyframe, so that a player seeking anywhere
// decodes at most 2 s of frames at the retrace rate (more seconds, no more
// frames, where the pictures change seldom).
// Sound: AAC, mono. The encoder settings are fixed, and the encoders
// bit-exact and deterministic, so the same frames give the same file on any
// machine. The file is written into a stream of the caller's (libav's I/O
// calls back into it), which must be seekable and readable: the muxer
// patches sizes, and at the end moves what it wrote forward to put the
// file's index (`moov`) at the front, where a player streaming the file
// finds it first.
//
// Errors: Open returns an error with the reason; after a failed encode or
// write, Send returns false, error() says why, and later frames are dropped
// (a failure on the encoder's thread shows at a later Send, or at Finish).
// An encoder destroyed before Finish leaves an unfinished file.
#pragma once

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/frame.h>
}

#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/expected.h"
#include "frontends/headless/ordered_worker.h"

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

  // A text of the text track, in milliseconds, start before end.
  struct Text {
    std::int64_t start_ms = 0, end_ms = 0;
    std::string text;
  };

  // `out` must outlive the encoder.
  static Expected<std::unique_ptr<VideoEncoder>> Open(std::iostream& out, int width, int height,
                                                      int audio_rate, bool text_track = false);
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // A frame of sound as the audio encoder takes it, its buffer allocated;
  // null when out of memory.
  AvFrame NewSoundFrame() const;
  int sound_frame_samples() const;

  // A picture: queues a reference to `frame` (waiting while a few are
  // queued), after the sound sent before it; the caller may change its data
  // once av_frame_make_writable says so. Sound: encodes `frame` and keeps
  // its packets, to be queued with the next picture or once enough are kept.
  bool Send(const AVFrame& frame, Stream stream);
  // Drains the video encoder, ends the last picture at end_ms (after its
  // start), encodes `last_sound` (the sound's last, shorter frame, if any),
  // drains the audio encoder, writes `texts` (in order, none overlapping)
  // to the text track and writes the file's index.
  Expected<Done> Finish(std::int64_t end_ms, const AVFrame* last_sound,
                        const std::vector<Text>& texts);

  // Why Send returned false.
  const std::string& error() const { return error_.empty() ? worker_.error() : error_; }

  struct Codecs;

 private:
  // A picture to encode (with `frame`), or the sound's packets to write.
  struct Job {
    AvFrame frame;
    std::vector<AvPacket> packets;
  };

  explicit VideoEncoder(std::unique_ptr<Codecs> codecs);
  // Queues the sound's packets kept so far.
  bool SendSound();
  // On the encoder's thread.
  Expected<Done> Write(Job& job);
  // Keeps the first reason of a failure on the sender's thread; false.
  bool Failed(const std::string& why);

  std::unique_ptr<Codecs> codecs_;
  OrderedWorker<Job> worker_;
  std::vector<AvPacket> sound_;         // encoded, not yet queued
  std::int64_t last_keyframe_ms_ = -1;  // of the latest keyframe asked for; -1: none yet
  std::int64_t frames_since_keyframe_ = 0;
  std::string error_;
};

}  // namespace pc
