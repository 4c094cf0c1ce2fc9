#include "frontends/headless/video_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include "picture/scaler.h"

namespace pc {
namespace {

constexpr AVRational kVideoTimeBase = {1, 1000};  // frames are stamped to the millisecond
constexpr int kTypicalRetraceHz = 70;             // a rate hint for the encoder's rate control
constexpr int kIoBufferSize = 1 << 16;
constexpr std::int64_t kAudioBitRate = 96000;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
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
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};

int WriteToFile(void* opaque, std::uint8_t* buf, int size) {
  auto* file = static_cast<std::FILE*>(opaque);
  if (std::fwrite(buf, 1, static_cast<std::size_t>(size), file) != static_cast<std::size_t>(size)) {
    return AVERROR(errno != 0 ? errno : EIO);
  }
  return size;
}

std::int64_t SeekInFile(void* opaque, std::int64_t offset, int whence) {
  auto* file = static_cast<std::FILE*>(opaque);
  if (whence & AVSEEK_SIZE) {
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return AVERROR(errno);
    const off_t size = ftello(file);
    if (fseeko(file, here, SEEK_SET) != 0) return AVERROR(errno);
    return size;
  }
  if (fseeko(file, offset, whence & ~AVSEEK_FORCE) != 0) return AVERROR(errno);
  return ftello(file);
}

// BT.709 coefficients for limited-range 8-bit YUV, in 16-bit fixed point.
constexpr double kKr = 0.2126, kKb = 0.0722, kKg = 1 - kKr - kKb;
constexpr double kYScale = 219.0 / 255, kCScale = 224.0 / 255;
constexpr int Fixed(double v) {
  return static_cast<int>(v * 65536 + (v < 0 ? -0.5 : 0.5));
}
constexpr int kYr = Fixed(kYScale * kKr), kYg = Fixed(kYScale * kKg), kYb = Fixed(kYScale * kKb);
constexpr int kCbr = Fixed(-kCScale * kKr / (2 * (1 - kKb)));
constexpr int kCbg = Fixed(-kCScale * kKg / (2 * (1 - kKb)));
constexpr int kCbb = Fixed(kCScale / 2);
constexpr int kCrr = Fixed(kCScale / 2);
constexpr int kCrg = Fixed(-kCScale * kKg / (2 * (1 - kKr)));
constexpr int kCrb = Fixed(-kCScale * kKb / (2 * (1 - kKr)));

std::uint8_t Luma(const std::uint8_t* p) {
  return static_cast<std::uint8_t>(
      (kYr * p[0] + kYg * p[1] + kYb * p[2] + (16 << 16) + (1 << 15)) >> 16);
}

// Converts what the scaler redid within `changed` to yuv420p in `frame`
// (which keeps the rest), in 2 x 2 blocks: four luma samples and one chroma
// pair, from the mean of the four pixels. A block of the same pixels as the
// one before it on its row takes that one's samples: flat areas cost a
// comparison.
void ConvertRows(const Scaler& scaler, Region changed, AVFrame& frame) {
  for (int y = changed.y & ~1; y < changed.y + changed.h; y += 2) {
    const Span redone = Union(scaler.redone(y), scaler.redone(y + 1));
    if (redone.empty()) continue;
    const int first = redone.first & ~1;
    const int end = std::min(scaler.width(), (redone.last + 2) & ~1);
    const std::uint8_t* top = scaler.row(y);
    const std::uint8_t* bottom = scaler.row(y + 1);
    std::uint8_t* luma_top = frame.data[0] + y * frame.linesize[0];
    std::uint8_t* luma_bottom = luma_top + frame.linesize[0];
    std::uint8_t* cb = frame.data[1] + (y / 2) * frame.linesize[1];
    std::uint8_t* cr = frame.data[2] + (y / 2) * frame.linesize[2];
    for (int x = first; x < end; x += 2) {
      const std::uint8_t* p[4] = {top + x * 3, top + x * 3 + 3, bottom + x * 3, bottom + x * 3 + 3};
      if (x > first && std::memcmp(p[0], p[0] - 6, 6) == 0 && std::memcmp(p[2], p[2] - 6, 6) == 0) {
        luma_top[x] = luma_top[x - 2];
        luma_top[x + 1] = luma_top[x - 1];
        luma_bottom[x] = luma_bottom[x - 2];
        luma_bottom[x + 1] = luma_bottom[x - 1];
        cb[x / 2] = cb[x / 2 - 1];
        cr[x / 2] = cr[x / 2 - 1];
        continue;
      }
      luma_top[x] = Luma(p[0]);
      luma_top[x + 1] = Luma(p[1]);
      luma_bottom[x] = Luma(p[2]);
      luma_bottom[x + 1] = Luma(p[3]);
      const int r = p[0][0] + p[1][0] + p[2][0] + p[3][0];
      const int g = p[0][1] + p[1][1] + p[2][1] + p[3][1];
      const int b = p[0][2] + p[1][2] + p[2][2] + p[3][2];
      // Sums of four pixels: two more bits of fraction.
      cb[x / 2] = static_cast<std::uint8_t>(
          (kCbr * r + kCbg * g + kCbb * b + (128 << 18) + (1 << 17)) >> 18);
      cr[x / 2] = static_cast<std::uint8_t>(
          (kCrr * r + kCrg * g + kCrb * b + (128 << 18) + (1 << 17)) >> 18);
    }
  }
}

}  // namespace

struct VideoWriter::State {
  std::unique_ptr<std::FILE, FileCloser> file;
  std::unique_ptr<AVIOContext, IoCloser> io;
  std::unique_ptr<AVFormatContext, FormatCloser> format;
  std::unique_ptr<AVCodecContext, CodecCloser> video;
  std::unique_ptr<AVCodecContext, CodecCloser> audio;
  AVStream* video_stream = nullptr;
  AVStream* audio_stream = nullptr;
  std::unique_ptr<AVFrame, FrameCloser> picture;  // the pending picture, not yet encoded
  std::unique_ptr<AVFrame, FrameCloser> sound;
  std::unique_ptr<AVPacket, PacketCloser> packet;
  // The latest video packet, held back until the next one (or the end)
  // fixes its duration: the container's samples last from one decoding
  // time to the next.
  std::unique_ptr<AVPacket, PacketCloser> held;

  // Pictures scaled to the frame size; only rows that changed are converted.
  Scaler scaler{PictureLook{}, PixelLayout::kRgb24};
  // The latest picture is held back until the next one: one arriving within
  // the same millisecond replaces it.
  bool picture_pending = false;
  std::int64_t last_pts = 0;   // of the latest picture sent
  std::vector<float> samples;  // waiting for a whole encoder frame
  std::int64_t samples_sent = 0;
  bool finished = false;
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

  bool SendPicture() {
    picture_pending = false;
    last_pts = picture->pts;
    return Encode(video.get(), video_stream, picture.get());
  }

  // Sends `count` waiting samples from `first` on as one encoder frame.
  bool SendSamples(std::size_t first, std::size_t count) {
    const int rc = av_frame_make_writable(sound.get());
    if (rc < 0) return Fail("out of memory", rc);
    sound->nb_samples = static_cast<int>(count);
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first), count,
                reinterpret_cast<float*>(sound->data[0]));
    sound->pts = samples_sent;
    samples_sent += static_cast<std::int64_t>(count);
    return Encode(audio.get(), audio_stream, sound.get());
  }
};

namespace {

using State = VideoWriter::State;

using Encoder = std::unique_ptr<AVCodecContext, CodecCloser>;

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
  c->gop_size = 10 * kTypicalRetraceHz;
  c->color_range = AVCOL_RANGE_MPEG;
  c->colorspace = AVCOL_SPC_BT709;
  c->color_primaries = AVCOL_PRI_BT709;
  c->color_trc = AVCOL_TRC_BT709;
  // A few frame threads: more only add waiting on these mostly still,
  // cheap-to-encode pictures (measured: 4 beat 2, 8 and one per core). The
  // count is fixed, never taken from the cores: the encoder's output depends
  // on it (and not on the threads' timing: x264 is deterministic by default,
  // and told so below), so the same run gives the same file however many
  // cores the machine has.
  c->thread_count = 4;
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  // No reordered frames: decoding and presentation times agree, so each
  // sample lasts exactly until the next picture and the last until the end.
  c->max_b_frames = 0;
  if (format.oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (h264) {
    av_opt_set(c->priv_data, "preset", "veryfast", 0);
    av_opt_set(c->priv_data, "crf", "23", 0);
    av_opt_set(c->priv_data, "x264-params", "non-deterministic=0", 0);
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

AVStream* AddStream(AVFormatContext& format, const AVCodecContext& codec) {
  AVStream* stream = avformat_new_stream(&format, nullptr);
  if (stream == nullptr || avcodec_parameters_from_context(stream->codecpar, &codec) < 0) {
    return nullptr;
  }
  stream->time_base = codec.time_base;
  return stream;
}

}  // namespace

int VideoWriter::Width(const PictureLook& look) {
  return VideoFrameWidth(look);
}

int VideoWriter::Height(const PictureLook& look) {
  return VideoFrameHeight(look);
}

Expected<std::unique_ptr<VideoWriter>> VideoWriter::Open(const std::string& path, int audio_rate,
                                                         const PictureLook& look) {
  // libav's own log lines would repeat what the returned errors say.
  av_log_set_level(AV_LOG_QUIET);
  auto s = std::make_unique<State>();
  AVFormatContext* format = nullptr;
  if (const int rc = avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr); rc < 0) {
    return Invalid("no MP4 muxer: " + AvError(rc));
  }
  s->format.reset(format);
  // No library versions in the file: the same run, the same bytes.
  format->flags |= AVFMT_FLAG_BITEXACT;
  const int width = Width(look);
  const int height = Height(look);
  Expected<Encoder> video = OpenVideoEncoder(*format, width, height);
  if (!video) return video.error();
  s->video = std::move(*video);
  Expected<Encoder> audio = OpenAudioEncoder(*format, audio_rate);
  if (!audio) return audio.error();
  s->audio = std::move(*audio);
  s->video_stream = AddStream(*format, *s->video);
  s->audio_stream = AddStream(*format, *s->audio);
  s->picture.reset(av_frame_alloc());
  s->sound.reset(av_frame_alloc());
  s->packet.reset(av_packet_alloc());
  s->held.reset(av_packet_alloc());
  if (s->video_stream == nullptr || s->audio_stream == nullptr || s->picture == nullptr ||
      s->sound == nullptr || s->packet == nullptr || s->held == nullptr) {
    return Invalid("out of memory");
  }
  s->picture->format = AV_PIX_FMT_YUV420P;
  s->picture->width = width;
  s->picture->height = height;
  s->scaler = Scaler(look, PixelLayout::kRgb24);
  s->scaler.SetOutputSize(width, height);
  s->sound->format = s->audio->sample_fmt;
  s->sound->sample_rate = audio_rate;
  s->sound->nb_samples = s->audio->frame_size;
  av_channel_layout_copy(&s->sound->ch_layout, &s->audio->ch_layout);
  if (av_frame_get_buffer(s->picture.get(), 0) < 0 || av_frame_get_buffer(s->sound.get(), 0) < 0) {
    return Invalid("out of memory");
  }

  s->file.reset(std::fopen(path.c_str(), "wb"));
  if (s->file == nullptr) {
    return Invalid(std::string("cannot create the file: ") + std::strerror(errno));
  }
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (buffer != nullptr) {
    s->io.reset(avio_alloc_context(buffer, kIoBufferSize, 1, s->file.get(), nullptr, WriteToFile,
                                   SeekInFile));
  }
  if (s->io == nullptr) {
    av_free(buffer);
    return Invalid("out of memory");
  }
  format->pb = s->io.get();
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (const int rc = avformat_write_header(format, nullptr); rc < 0) {
    return Invalid("cannot write the file: " + AvError(rc));
  }
  return std::unique_ptr<VideoWriter>(new VideoWriter(std::move(s)));
}

VideoWriter::VideoWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}

VideoWriter::~VideoWriter() = default;

const std::string& VideoWriter::error() const {
  return state_->error;
}

bool VideoWriter::AddPicture(Micros t, const RgbImage& picture) {
  State& s = *state_;
  if (!s.error.empty() || s.finished) return false;
  if (picture.width <= 0 || picture.height <= 0) return true;
  const Region changed = s.scaler.Update(picture);
  if (changed.empty()) return true;
  const std::int64_t pts = (t + 500) / 1000;
  // A picture replaced within the same millisecond is never seen: the new
  // one takes its place.
  if (s.picture_pending && pts > s.picture->pts && !s.SendPicture()) {
    return false;
  }
  if (const int rc = av_frame_make_writable(s.picture.get()); rc < 0) {
    return s.Fail("out of memory", rc);
  }
  ConvertRows(s.scaler, changed, *s.picture);
  if (!s.picture_pending) s.picture->pts = pts;
  s.picture_pending = true;
  return true;
}

bool VideoWriter::AddSamples(const std::vector<std::int16_t>& samples) {
  State& s = *state_;
  if (!s.error.empty() || s.finished) return false;
  for (const std::int16_t v : samples) s.samples.push_back(static_cast<float>(v) / 32768.0f);
  const auto frame = static_cast<std::size_t>(s.audio->frame_size);
  std::size_t used = 0;
  for (; s.samples.size() - used >= frame; used += frame) {
    if (!s.SendSamples(used, frame)) return false;
  }
  s.samples.erase(s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(used));
  return true;
}

Expected<Done> VideoWriter::Finish(Micros t) {
  State& s = *state_;
  if (s.finished) return Invalid("the video is already finished");
  s.finished = true;
  bool ok = s.error.empty();
  if (ok && s.picture_pending) ok = s.SendPicture();
  if (ok) ok = s.Encode(s.video.get(), s.video_stream, nullptr);
  if (ok && s.held->data != nullptr) {
    // The last picture shows until t, and for a millisecond at least.
    const std::int64_t end = std::max<std::int64_t>((t + 500) / 1000, s.last_pts + 1);
    s.held->duration = end - s.held->dts;
    ok = s.Write(*s.held, s.video->time_base, s.video_stream);
  }
  if (ok && !s.samples.empty()) ok = s.SendSamples(0, s.samples.size());
  if (ok) ok = s.Encode(s.audio.get(), s.audio_stream, nullptr);
  if (ok) {
    if (const int rc = av_write_trailer(s.format.get()); rc < 0) ok = s.Fail("writing failed", rc);
  }
  if (ok) {
    avio_flush(s.io.get());
    if (s.io->error < 0) ok = s.Fail("writing failed", s.io->error);
  }
  if (std::fclose(s.file.release()) != 0 && ok) {
    ok = s.Fail("writing failed", AVERROR(errno));
  }
  if (!ok) return Invalid(s.error);
  return Done{};
}

}  // namespace pc

extern "C" void CartoonsOpenVideo(const char* path, int audio_rate, const pc::PictureLook* look,
                                  pc::Expected<std::unique_ptr<pc::VideoSink>>* opened) {
  pc::Expected<std::unique_ptr<pc::VideoWriter>> writer =
      pc::VideoWriter::Open(path, audio_rate, *look);
  if (writer) {
    *opened = std::unique_ptr<pc::VideoSink>(std::move(*writer));
  } else {
    *opened = writer.error();
  }
}
