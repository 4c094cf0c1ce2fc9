#include "frontends/headless/mp4/video_encoder.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
}

#include "frontends/headless/mp4/encoder_settings_sei.h"
#include "frontends/headless/mp4/text_track_off.h"

namespace pc {
namespace {

constexpr AVRational kVideoTimeBase = {1, 1000};  // frames are stamped to the millisecond
constexpr int kTypicalRetraceHz = 70;             // a rate hint for the encoder's rate control
constexpr int kIoBufferSize = 1 << 16;
// The stretch between keyframes: at least 2 s of the video and 2 s of frames
// at the retrace rate, whichever is longer. A player seeking anywhere then
// decodes at most that many frames; where the pictures change seldom (river,
// under 10 frames a second) a keyframe of a detailed, still scene every 2 s
// would make the file many times larger (river: 2 MB to 57 MB) for no
// faster seek.
constexpr std::int64_t kKeyframeMs = 2000;
constexpr std::int64_t kKeyframeFrames = 2 * kTypicalRetraceHz;
constexpr int kMostEncoderThreads = 4;
constexpr std::int64_t kAudioBitRate = 96000;
// Jobs under way: the one the encoder's thread is at and three waiting,
// enough to even out a burst of pictures.
constexpr std::size_t kJobsUnderWay = 4;
// The sound's packets kept before they are queued: about 1.5 s of sound.
constexpr std::size_t kSoundBatch = 64;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct IoCloser {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};

// libav's I/O, into the caller's stream: the muxer's writes and seeks, and
// the reads of its last pass, which moves what it wrote forward to put the
// index in front, through a reading context of its own (OpenReader). Each
// keeps its own position in the one stream. The reason of the first write,
// read or seek that failed, as the system gave it (the stream's buffer
// leaves it in errno), is kept and given again for every later one: the
// stream stays failed.
struct StreamIo {
  std::iostream& file;
  int failure = 0;            // an errno value
  std::int64_t write_at = 0;  // where the muxer's next write goes
  bool read_since = false;    // the stream's position is the reader's

  int Failed() {
    if (failure == 0) failure = errno != 0 ? errno : EIO;
    return AVERROR(failure);
  }
  // The stream's size, or a negative libav error.
  std::int64_t Size() {
    file.seekp(0, std::ios_base::end);
    const std::streampos size = file.tellp();
    read_since = true;  // the writer seeks back before its next write
    return file ? static_cast<std::int64_t>(size) : Failed();
  }
};

// The reading context's own position.
struct StreamReader {
  StreamIo& io;
  std::int64_t at = 0;
};

int WriteToStream(void* opaque, std::uint8_t* buf, int size) {
  auto& io = *static_cast<StreamIo*>(opaque);
  if (io.failure != 0) return AVERROR(io.failure);
  errno = 0;
  if (io.read_since) {
    io.file.seekp(io.write_at);
    io.read_since = false;
  }
  io.file.write(reinterpret_cast<const char*>(buf), size);
  if (!io.file) return io.Failed();
  io.write_at += size;
  return size;
}

std::int64_t SeekInStream(void* opaque, std::int64_t offset, int whence) {
  auto& io = *static_cast<StreamIo*>(opaque);
  if (io.failure != 0) return AVERROR(io.failure);
  errno = 0;
  if (whence & AVSEEK_SIZE) return io.Size();
  const int from = whence & ~AVSEEK_FORCE;
  if (io.read_since) io.file.seekp(io.write_at);
  io.read_since = false;
  io.file.seekp(offset, from == SEEK_SET   ? std::ios_base::beg
                        : from == SEEK_CUR ? std::ios_base::cur
                                           : std::ios_base::end);
  const std::streampos at = io.file.tellp();
  if (!io.file) return io.Failed();
  io.write_at = static_cast<std::int64_t>(at);
  return io.write_at;
}

int ReadFromStream(void* opaque, std::uint8_t* buf, int size) {
  auto& reader = *static_cast<StreamReader*>(opaque);
  StreamIo& io = reader.io;
  if (io.failure != 0) return AVERROR(io.failure);
  errno = 0;
  io.read_since = true;
  io.file.seekg(reader.at);
  if (!io.file) return io.Failed();
  io.file.read(reinterpret_cast<char*>(buf), size);
  const std::streamsize got = io.file.gcount();
  if (io.file.bad()) return io.Failed();
  // The end of the file is no failure of the stream, which writes on.
  io.file.clear();
  if (got == 0) return AVERROR_EOF;
  reader.at += got;
  return static_cast<int>(got);
}

std::int64_t SeekForReading(void* opaque, std::int64_t offset, int whence) {
  auto& reader = *static_cast<StreamReader*>(opaque);
  if (reader.io.failure != 0) return AVERROR(reader.io.failure);
  errno = 0;
  const std::int64_t size = reader.io.Size();
  if (size < 0 || (whence & AVSEEK_SIZE)) return size;
  const int from = whence & ~AVSEEK_FORCE;
  const std::int64_t at = offset + (from == SEEK_SET ? 0 : from == SEEK_CUR ? reader.at : size);
  if (at < 0) return AVERROR(EINVAL);
  reader.at = at;
  return at;
}

// libav's opening of the file again for reading (the only opening the MP4
// muxer makes, for its last pass): a reading context over the same stream,
// whatever the name. The stream is the format context's `opaque`.
int OpenReader(AVFormatContext* format, AVIOContext** pb, const char*, int flags, AVDictionary**) {
  if (flags & AVIO_FLAG_WRITE) return AVERROR(EINVAL);
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  auto* reader = new (std::nothrow) StreamReader{*static_cast<StreamIo*>(format->opaque)};
  if (buffer != nullptr && reader != nullptr) {
    *pb = avio_alloc_context(buffer, kIoBufferSize, 0, reader, ReadFromStream, nullptr,
                             SeekForReading);
  }
  if (buffer == nullptr || reader == nullptr || *pb == nullptr) {
    av_free(buffer);
    delete reader;
    return AVERROR(ENOMEM);
  }
  return 0;
}

int CloseReader(AVFormatContext*, AVIOContext* pb) {
  delete static_cast<StreamReader*>(pb->opaque);
  IoCloser{}(pb);
  return 0;
}

using Encoder = std::unique_ptr<AVCodecContext, CodecCloser>;

// The video encoder's threads: one a processor this process may run on, at
// most kMostEncoderThreads.
int EncoderThreads() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int available = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  return std::clamp(available, 1, kMostEncoderThreads);
}

Expected<Encoder> OpenVideoEncoder(const AVFormatContext& format, int width, int height) {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  const bool h264 = codec != nullptr;
  if (!h264) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (codec == nullptr) {
    return Invalid("no H.264 or MPEG-4 video encoder is available");
  }
  Encoder c(avcodec_alloc_context3(codec));
  if (c == nullptr) {
    return Invalid("out of memory");
  }
  c->width = width;
  c->height = height;
  c->sample_aspect_ratio = {1, 1};
  c->pix_fmt = AV_PIX_FMT_YUV420P;
  c->time_base = kVideoTimeBase;
  c->framerate = {kTypicalRetraceHz, 1};
  // x264's own longest stretch, in frames; the keyframes asked for by time
  // (Send) come sooner.
  c->gop_size = 10 * kTypicalRetraceHz;
  c->color_range = AVCOL_RANGE_MPEG;
  c->colorspace = AVCOL_SPC_BT709;
  c->color_primaries = AVCOL_PRI_BT709;
  c->color_trc = AVCOL_TRC_BT709;
  // A frame thread a processor, up to a few: more only add waiting on these
  // mostly still, cheap-to-encode pictures (measured on villages: 4 beat 2
  // and 8 on many processors, 2 beat 4 on two). x264's frame threads code
  // the same pictures however many there are (it is deterministic by
  // default, and told so below); the count shows only in its account of its
  // settings, which is dropped (encoder_settings_sei.h), so the same run
  // gives the same file however many processors the machine has.
  c->thread_count = EncoderThreads();
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  // No reordered frames: decoding and presentation times agree, so each
  // sample lasts exactly until the next picture and the last until the end.
  c->max_b_frames = 0;
  if (format.oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (h264) {
    av_opt_set(c->priv_data, "preset", "veryfast", 0);
    av_opt_set(c->priv_data, "crf", "23", 0);
    // A keyframe asked for (every 2 s or 140 frames) is one a player can start
    // decoding at.
    av_opt_set(c->priv_data, "forced-idr", "1", 0);
    // Whole-pixel motion search by the smallest pattern: what moves in a
    // cartoon is mostly still or shifted by whole screen pixels. The finer
    // search took a fifth of a whole export's time (villages) for files 8
    // to 21 % smaller at the same quality.
    av_opt_set(c->priv_data, "x264-params", "non-deterministic=0:subme=0:me=dia", 0);
  } else {
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = FF_QP2LAMBDA * 3;
  }
  if (const int rc = avcodec_open2(c.get(), codec, nullptr); rc < 0) {
    return Invalid(std::string("cannot open the ") + codec->name +
                   " video encoder: " + AvError(rc));
  }
  return c;
}

Expected<Encoder> OpenAudioEncoder(const AVFormatContext& format, int rate) {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (codec == nullptr) {
    return Invalid("no AAC audio encoder is available");
  }
  Encoder c(avcodec_alloc_context3(codec));
  if (c == nullptr) {
    return Invalid("out of memory");
  }
  c->sample_fmt = AV_SAMPLE_FMT_FLTP;
  c->sample_rate = rate;
  av_channel_layout_default(&c->ch_layout, 1);
  c->bit_rate = kAudioBitRate;
  c->time_base = {1, rate};
  // Only the float routines that round alike on every processor.
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  if (format.oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (const int rc = avcodec_open2(c.get(), codec, nullptr); rc < 0) {
    return Invalid(std::string("cannot open the AAC audio encoder: ") + AvError(rc));
  }
  return c;
}

// The styles the text encoder reads its one style from: white text at the
// bottom, centred.
constexpr const char* kTextStyles =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Sans,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0"
    "\r\n\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, "
    "Effect, Text\r\n";

Expected<Encoder> OpenTextEncoder() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MOV_TEXT);
  if (codec == nullptr) return Invalid("no mov_text encoder is available");
  Encoder c(avcodec_alloc_context3(codec));
  if (c == nullptr) return Invalid("out of memory");
  c->time_base = kVideoTimeBase;
  const std::size_t size = std::strlen(kTextStyles);
  c->subtitle_header = static_cast<std::uint8_t*>(av_mallocz(size + 1));
  if (c->subtitle_header == nullptr) return Invalid("out of memory");
  std::memcpy(c->subtitle_header, kTextStyles, size);
  c->subtitle_header_size = static_cast<int>(size);
  if (const int rc = avcodec_open2(c.get(), codec, nullptr); rc < 0) {
    return Invalid("cannot open the mov_text encoder: " + AvError(rc));
  }
  return c;
}

// A text as a dialogue line of the text encoder's: its fields before the
// text, then the text, a line break as \N.
std::string DialogueLine(const std::string& text) {
  std::string line = "0,0,Default,,0,0,0,,";
  for (const char c : text) {
    if (c == '\n') {
      line += "\\N";
    } else {
      line += c;
    }
  }
  return line;
}

AVStream* AddStream(AVFormatContext& format, const AVCodecContext& codec) {
  AVStream* stream = avformat_new_stream(&format, nullptr);
  if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, &codec) < 0) {
    return nullptr;
  }
  stream->time_base = codec.time_base;
  return stream;
}

}  // namespace

// Everything of libav's. Once open, the encoder's thread alone uses the
// muxer and the video encoder, and the sender's thread alone the audio
// encoder, until Finish uses them all once the encoder's thread has ended.
struct VideoEncoder::Codecs {
  explicit Codecs(std::iostream& out) : stream{out} {}

  StreamIo stream;
  std::unique_ptr<AVIOContext, IoCloser> io;
  std::unique_ptr<AVFormatContext, FormatCloser> format;
  Encoder video;
  Encoder audio;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  Encoder text;  // none without a text track
  AVStream* text_stream = nullptr;
  AvPacket packet;
  // The latest video packet, held back until the next one (or the end)
  // fixes its duration: the container's samples last from one decoding
  // time to the next.
  AvPacket held;
  bool settings_dropped = false;  // from the first video packet
  std::string error;

  bool Fail(const std::string& what, int code) {
    if (error.empty()) error = what + ": " + AvError(code);
    return false;
  }

  bool WritePackets(AVCodecContext* codec, AVStream* stream) {
    for (;;) {
      const int rc = avcodec_receive_packet(codec, packet.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
      if (rc < 0) return Fail("encoding failed", rc);
      if (codec == video.get()) {
        if (!settings_dropped && !DropEncoderSettings(*packet)) {
          return Fail("encoding failed", AVERROR(ENOMEM));
        }
        settings_dropped = true;
        if (held->data != nullptr) {
          held->duration = packet->dts - held->dts;
          if (!Write(*held, codec->time_base, stream)) return false;
        }
        av_packet_move_ref(held.get(), packet.get());
        continue;
      }
      if (!Write(*packet, codec->time_base, stream)) return false;
    }
  }

  bool Write(AVPacket& p, AVRational time_base, AVStream* stream) {
    av_packet_rescale_ts(&p, time_base, stream->time_base);
    p.stream_index = stream->index;
    const int rc = av_interleaved_write_frame(format.get(), &p);
    return rc >= 0 || Fail("writing failed", rc);
  }

  bool Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    const int rc = avcodec_send_frame(codec, frame);
    if (rc < 0) return Fail("encoding failed", rc);
    return WritePackets(codec, stream);
  }

  // The sound's packets for `frame` (null: the last ones, draining the
  // encoder), appended to `out`; on the sender's thread.
  Expected<Done> EncodeSound(const AVFrame* frame, std::vector<AvPacket>& out) {
    if (const int rc = avcodec_send_frame(audio.get(), frame); rc < 0) {
      return Invalid("encoding failed: " + AvError(rc));
    }
    for (;;) {
      AvPacket p(av_packet_alloc());
      if (p == nullptr) return Invalid("out of memory");
      const int rc = avcodec_receive_packet(audio.get(), p.get());
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return Done{};
      if (rc < 0) return Invalid("encoding failed: " + AvError(rc));
      out.push_back(std::move(p));
    }
  }

  bool WriteSound(std::vector<AvPacket>& packets) {
    for (AvPacket& p : packets) {
      if (!Write(*p, audio->time_base, audio_stream)) return false;
    }
    return true;
  }

  bool WriteTexts(const std::vector<VideoEncoder::Text>& texts) {
    std::vector<std::uint8_t> encoded(1 << 16);
    for (const VideoEncoder::Text& t : texts) {
      std::string line = DialogueLine(t.text);
      AVSubtitleRect rect{};
      rect.type = SUBTITLE_ASS;
      rect.ass = line.data();
      AVSubtitleRect* rects[] = {&rect};
      AVSubtitle subtitle{};
      subtitle.num_rects = 1;
      subtitle.rects = rects;
      subtitle.end_display_time = static_cast<std::uint32_t>(t.end_ms - t.start_ms);
      const int size = avcodec_encode_subtitle(text.get(), encoded.data(),
                                               static_cast<int>(encoded.size()), &subtitle);
      if (size < 0) return Fail("encoding a text failed", size);
      if (av_new_packet(packet.get(), size) < 0)
        return Fail("encoding a text failed", AVERROR(ENOMEM));
      std::memcpy(packet->data, encoded.data(), static_cast<std::size_t>(size));
      packet->pts = packet->dts = t.start_ms;
      packet->duration = t.end_ms - t.start_ms;
      if (!Write(*packet, text->time_base, text_stream)) return false;
    }
    return true;
  }

  // Drains the video encoder, writes the last picture to last until end_ms,
  // writes the sound's last packets, the texts and the index and flushes
  // them into the stream.
  bool End(std::int64_t end_ms, std::vector<AvPacket>& last_sound,
           const std::vector<VideoEncoder::Text>& texts) {
    bool ok = Encode(video.get(), video_stream, nullptr);
    if (ok && held->data != nullptr) {
      held->duration = end_ms - held->dts;
      ok = Write(*held, video->time_base, video_stream);
    }
    if (ok) ok = WriteSound(last_sound);
    if (ok && text_stream != nullptr) ok = WriteTexts(texts);
    if (ok) {
      if (const int rc = av_write_trailer(format.get()); rc < 0) ok = Fail("writing failed", rc);
    }
    if (ok) {
      avio_flush(io.get());
      if (io->error < 0) ok = Fail("writing failed", io->error);
    }
    if (ok && text_stream != nullptr) ok = TextTrackOff();
    return ok;
  }

  // Clears the enabled flag of the text track in the file's index, read
  // back from the file, whose top-level boxes lead to it.
  bool TextTrackOff() {
    std::iostream& file = stream.file;
    std::int64_t at = 0;
    std::string moov;
    for (;;) {
      char head[8];
      file.seekg(at);
      if (!file.read(head, sizeof head)) break;
      const std::uint32_t size = static_cast<std::uint32_t>(
          static_cast<unsigned char>(head[0]) << 24 | static_cast<unsigned char>(head[1]) << 16 |
          static_cast<unsigned char>(head[2]) << 8 | static_cast<unsigned char>(head[3]));
      if (size < 8) break;
      if (std::string_view(head + 4, 4) == "moov") {
        moov.resize(size);
        file.seekg(at);
        if (!file.read(moov.data(), size)) moov.clear();
        break;
      }
      at += size;
    }
    file.clear();
    if (moov.empty()) return Fail("the written file has no index", AVERROR_INVALIDDATA);
    for (const std::size_t flag : TextTrackEnabledBytes(moov)) {
      const char flags = static_cast<char>(moov[flag] & ~kTrackEnabledBit);
      file.seekp(at + static_cast<std::int64_t>(flag));
      file.write(&flags, 1);
    }
    file.seekp(0, std::ios_base::end);
    file.flush();
    if (!file) return Fail("writing failed", stream.Failed());
    return true;
  }
};

Expected<std::unique_ptr<VideoEncoder>> VideoEncoder::Open(std::iostream& out, int width,
                                                           int height, int audio_rate,
                                                           bool text_track) {
  // libav's own log lines would repeat what the returned errors say.
  av_log_set_level(AV_LOG_QUIET);
  auto c = std::make_unique<Codecs>(out);
  AVFormatContext* format = nullptr;
  if (const int rc = avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr); rc < 0) {
    return Invalid("no MP4 muxer: " + AvError(rc));
  }
  c->format.reset(format);
  // No library versions in the file: the same run, the same bytes.
  format->flags |= AVFMT_FLAG_BITEXACT;
  Expected<Encoder> video = OpenVideoEncoder(*format, width, height);
  if (!video) return video.error();
  c->video = std::move(*video);
  Expected<Encoder> audio = OpenAudioEncoder(*format, audio_rate);
  if (!audio) return audio.error();
  c->audio = std::move(*audio);
  c->video_stream = AddStream(*format, *c->video);
  c->audio_stream = AddStream(*format, *c->audio);
  if (text_track) {
    Expected<Encoder> text = OpenTextEncoder();
    if (!text) return text.error();
    c->text = std::move(*text);
    c->text_stream = AddStream(*format, *c->text);
    if (c->text_stream == nullptr) return Invalid("out of memory");
    // English, and off until the viewer chooses it.
    av_dict_set(&c->text_stream->metadata, "language", "eng", 0);
    c->text_stream->disposition = 0;
  }
  c->packet.reset(av_packet_alloc());
  c->held.reset(av_packet_alloc());
  if (c->video_stream == nullptr || c->audio_stream == nullptr || c->packet == nullptr ||
      c->held == nullptr) {
    return Invalid("out of memory");
  }

  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (buffer != nullptr) {
    c->io.reset(avio_alloc_context(buffer, kIoBufferSize, 1, &c->stream, nullptr, WriteToStream,
                                   SeekInStream));
  }
  if (c->io == nullptr) {
    av_free(buffer);
    return Invalid("out of memory");
  }
  format->pb = c->io.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  format->opaque = &c->stream;
  format->io_open = OpenReader;
  format->io_close2 = CloseReader;
  AVDictionary* options = nullptr;
  // The index at the front, moved there once the file is whole.
  av_dict_set(&options, "movflags", "+faststart", 0);
  const int rc = avformat_write_header(format, &options);
  av_dict_free(&options);
  if (rc < 0) return Invalid("cannot write the file: " + AvError(rc));
  return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(c)));
}

VideoEncoder::VideoEncoder(std::unique_ptr<Codecs> codecs)
    : codecs_(std::move(codecs)),
      worker_({[this](Job& job) { return Write(job); }}, kJobsUnderWay) {}

VideoEncoder::~VideoEncoder() = default;

AvFrame VideoEncoder::NewSoundFrame() const {
  const AVCodecContext& audio = *codecs_->audio;
  AvFrame frame(av_frame_alloc());
  if (frame == nullptr) return nullptr;
  frame->format = audio.sample_fmt;
  frame->sample_rate = audio.sample_rate;
  frame->nb_samples = audio.frame_size;
  if (av_channel_layout_copy(&frame->ch_layout, &audio.ch_layout) < 0 ||
      av_frame_get_buffer(frame.get(), 0) < 0) {
    return nullptr;
  }
  return frame;
}

int VideoEncoder::sound_frame_samples() const {
  return codecs_->audio->frame_size;
}

bool VideoEncoder::Send(const AVFrame& frame, Stream stream) {
  if (!error_.empty()) return false;
  if (stream == kSound) {
    if (const Expected<Done> encoded = codecs_->EncodeSound(&frame, sound_); !encoded) {
      return Failed(encoded.error().message);
    }
    return sound_.size() < kSoundBatch || SendSound();
  }
  Job job;
  job.frame.reset(av_frame_alloc());
  if (job.frame == nullptr || av_frame_ref(job.frame.get(), &frame) < 0) {
    return Failed("out of memory");
  }
  job.frame->pict_type = AV_PICTURE_TYPE_NONE;
  if (last_keyframe_ms_ < 0 ||
      (frame.pts - last_keyframe_ms_ >= kKeyframeMs && frames_since_keyframe_ >= kKeyframeFrames)) {
    job.frame->pict_type = AV_PICTURE_TYPE_I;
    last_keyframe_ms_ = frame.pts;
    frames_since_keyframe_ = 0;
  }
  ++frames_since_keyframe_;
  return SendSound() && worker_.Submit(std::move(job));
}

bool VideoEncoder::SendSound() {
  if (sound_.empty()) return true;
  Job job;
  job.packets = std::move(sound_);
  sound_.clear();
  return worker_.Submit(std::move(job));
}

bool VideoEncoder::Failed(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

Expected<Done> VideoEncoder::Write(Job& job) {
  // The job lets go of its picture, whose buffer the sender reuses.
  const AvFrame frame = std::move(job.frame);
  std::vector<AvPacket> packets = std::move(job.packets);
  job.packets.clear();
  const bool ok = frame != nullptr
                      ? codecs_->Encode(codecs_->video.get(), codecs_->video_stream, frame.get())
                      : codecs_->WriteSound(packets);
  if (!ok) return Invalid(codecs_->error);
  return Done{};
}

Expected<Done> VideoEncoder::Finish(std::int64_t end_ms, const AVFrame* last_sound,
                                    const std::vector<Text>& texts) {
  SendSound();
  const Expected<Done> written = worker_.Finish();
  if (!error_.empty()) return Invalid(error_);
  if (!written) return written;
  std::vector<AvPacket> last;
  Expected<Done> encoded = Done{};
  if (last_sound != nullptr) encoded = codecs_->EncodeSound(last_sound, last);
  if (encoded) encoded = codecs_->EncodeSound(nullptr, last);
  if (!encoded) return encoded;
  if (!codecs_->End(end_ms, last, texts)) return Invalid(codecs_->error);
  return Done{};
}

}  // namespace pc
