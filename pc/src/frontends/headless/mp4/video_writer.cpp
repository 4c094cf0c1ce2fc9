#include "frontends/headless/mp4/video_writer.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

#include "frontends/headless/mp4/video_encoder.h"
#include "picture/scaler.h"

namespace pc {
namespace {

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

// Virtual time to the video's clock: the nearest millisecond.
std::int64_t Millis(Micros t) {
  return (t + kMicrosPerMilli / 2) / kMicrosPerMilli;
}

struct BufferPoolCloser {
  void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
};

}  // namespace

struct VideoWriter::State {
  std::unique_ptr<VideoEncoder> encoder;
  // Pictures scaled to the frame size; only the part that changed is
  // converted, into `picture`, which the encoder's queue may still hold a
  // reference to (MakePictureWritable then copies it first). Its three
  // planes lie in one buffer, taken from `pool`: the buffers the encoder
  // lets go of are used again, where new ones would each cost the system
  // a megabyte of fresh pages.
  Scaler scaler{PictureLook{}, PixelLayout::kRgb24};
  AvFrame picture;
  std::unique_ptr<AVBufferPool, BufferPoolCloser> pool;
  std::size_t plane_offsets[3] = {};
  std::size_t picture_bytes = 0;
  AvFrame sound;
  // The latest picture is held back until the next one: one arriving within
  // the same millisecond replaces it.
  bool picture_pending = false;
  std::int64_t last_pts = 0;   // of the latest picture sent
  std::vector<float> samples;  // waiting for a whole encoder frame
  std::int64_t samples_sent = 0;
  bool text_track = false;
  std::vector<VideoEncoder::Text> texts;  // for the text track, written at the end
  bool finished = false;
  std::string error;

  bool Fail(const std::string& why) {
    if (error.empty()) error = why;
    return false;
  }
  bool EncoderFailed() { return Fail(encoder->error()); }

  // The picture's planes in `buffer`.
  void Attach(AVBufferRef* buffer) {
    picture->buf[0] = buffer;
    for (int i = 0; i < 3; ++i) picture->data[i] = buffer->data + plane_offsets[i];
  }

  // Lays out the picture's planes, each row aligned for the encoder's
  // vector loads, and gives it its first buffer.
  bool AllocatePicture(int width, int height) {
    constexpr int kAlign = 64;
    const auto aligned = [](int n) { return (n + kAlign - 1) / kAlign * kAlign; };
    const int chroma_height = (height + 1) / 2;
    const int rows[3] = {height, chroma_height, chroma_height};
    picture->linesize[0] = aligned(width);
    picture->linesize[1] = picture->linesize[2] = aligned((width + 1) / 2);
    for (int i = 0; i < 3; ++i) {
      plane_offsets[i] = picture_bytes;
      picture_bytes += static_cast<std::size_t>(picture->linesize[i]) * rows[i];
    }
    pool.reset(av_buffer_pool_init(picture_bytes, av_buffer_allocz));
    AVBufferRef* buffer = pool != nullptr ? av_buffer_pool_get(pool.get()) : nullptr;
    if (buffer == nullptr) return false;
    Attach(buffer);
    return true;
  }

  // The picture's own buffer to write into: a copy, in a buffer of the
  // pool's, while the encoder's queue holds the one it has.
  bool MakePictureWritable() {
    if (av_buffer_is_writable(picture->buf[0])) return true;
    AVBufferRef* buffer = av_buffer_pool_get(pool.get());
    if (buffer == nullptr) return Fail("out of memory");
    std::memcpy(buffer->data, picture->buf[0]->data, picture_bytes);
    av_buffer_unref(&picture->buf[0]);
    Attach(buffer);
    return true;
  }

  bool SendPicture() {
    picture_pending = false;
    last_pts = picture->pts;
    return encoder->Send(*picture, VideoEncoder::kPicture) || EncoderFailed();
  }

  // Puts `count` waiting samples from `first` on into `sound`.
  bool FillSound(std::size_t first, std::size_t count) {
    if (av_frame_make_writable(sound.get()) < 0) return Fail("out of memory");
    sound->nb_samples = static_cast<int>(count);
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first), count,
                reinterpret_cast<float*>(sound->data[0]));
    sound->pts = samples_sent;
    samples_sent += static_cast<std::int64_t>(count);
    return true;
  }
};

Expected<std::unique_ptr<VideoWriter>> VideoWriter::Open(std::iostream& out, int audio_rate,
                                                         const PictureLook& look, bool text_track) {
  auto s = std::make_unique<State>();
  s->text_track = text_track;
  const int width = VideoFrameWidth(look);
  const int height = VideoFrameHeight(look);
  Expected<std::unique_ptr<VideoEncoder>> encoder =
      VideoEncoder::Open(out, width, height, audio_rate, text_track);
  if (!encoder) return encoder.error();
  s->encoder = std::move(*encoder);
  s->picture.reset(av_frame_alloc());
  s->sound = s->encoder->NewSoundFrame();
  if (s->picture == nullptr || s->sound == nullptr) return Invalid("out of memory");
  s->picture->format = AV_PIX_FMT_YUV420P;
  s->picture->width = width;
  s->picture->height = height;
  if (!s->AllocatePicture(width, height)) return Invalid("out of memory");
  s->scaler = Scaler(look, PixelLayout::kRgb24);
  s->scaler.SetOutputSize(width, height);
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
  const std::int64_t pts = Millis(t);
  // A picture replaced within the same millisecond is never seen: the new
  // one takes its place.
  if (s.picture_pending && pts > s.picture->pts && !s.SendPicture()) {
    return false;
  }
  if (!s.MakePictureWritable()) return false;
  ConvertRows(s.scaler, changed, *s.picture);
  if (!s.picture_pending) s.picture->pts = pts;
  s.picture_pending = true;
  return true;
}

bool VideoWriter::AddSamples(const std::vector<std::int16_t>& samples) {
  State& s = *state_;
  if (!s.error.empty() || s.finished) return false;
  for (const std::int16_t v : samples) s.samples.push_back(static_cast<float>(v) / 32768.0f);
  const auto frame = static_cast<std::size_t>(s.encoder->sound_frame_samples());
  std::size_t used = 0;
  for (; s.samples.size() - used >= frame; used += frame) {
    if (!s.FillSound(used, frame)) return false;
    if (!s.encoder->Send(*s.sound, VideoEncoder::kSound)) return s.EncoderFailed();
  }
  s.samples.erase(s.samples.begin(), s.samples.begin() + static_cast<std::ptrdiff_t>(used));
  return true;
}

bool VideoWriter::AddSubtitles(const std::vector<SubtitleCue>& texts) {
  State& s = *state_;
  if (!s.error.empty() || s.finished) return false;
  if (!s.text_track) return s.Fail("the video has no text track");
  for (const SubtitleCue& cue : texts) {
    const std::int64_t start = Millis(cue.start), end = Millis(cue.end);
    // A text shorter than the video's millisecond is never seen.
    if (end > start) s.texts.push_back({start, end, cue.text});
  }
  return true;
}

Expected<Done> VideoWriter::Finish(Micros t) {
  State& s = *state_;
  if (s.finished) return Invalid("the video is already finished");
  s.finished = true;
  bool ok = s.error.empty();
  if (ok && s.picture_pending) ok = s.SendPicture();
  const bool last_sound = ok && !s.samples.empty();
  if (last_sound) ok = s.FillSound(0, s.samples.size());
  // The last picture shows until t, and for a millisecond at least.
  const std::int64_t end = std::max<std::int64_t>(Millis(t), s.last_pts + 1);
  const Expected<Done> finished =
      s.encoder->Finish(end, ok && last_sound ? s.sound.get() : nullptr, s.texts);
  if (!finished) s.Fail(finished.error().message);
  if (!s.error.empty()) return Invalid(s.error);
  return Done{};
}

}  // namespace pc

extern "C" void CartoonsOpenVideo(std::iostream* out, int audio_rate, const pc::PictureLook* look,
                                  bool text_track,
                                  pc::Expected<std::unique_ptr<pc::VideoSink>>* opened) {
  pc::Expected<std::unique_ptr<pc::VideoWriter>> writer =
      pc::VideoWriter::Open(*out, audio_rate, *look, text_track);
  if (writer) {
    *opened = std::unique_ptr<pc::VideoSink>(std::move(*writer));
  } else {
    *opened = writer.error();
  }
}
