#include "frontends/headless/gif/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

#include "frontends/headless/gif/gif_image.h"
#include "frontends/headless/ordered_worker.h"
#include "picture/row_difference.h"
#include "video/palette.h"

namespace pc {
namespace {

constexpr int kLongestDelay = 65535;  // the field's 16 bits
// The screen's pixel aspect ratio, stated as (byte + 15) / 64: square.
constexpr GifByteType kSquarePixels = 49;
// Threads that encode images at once; a few are plenty beside the run.
constexpr int kMostWorkers = 3;

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

// A picture waiting to be written, from the hundredth `start` on.
struct Frame {
  std::int64_t start = 0;
  RgbImage picture;
};

int WriteToStream(GifFileType* gif, const GifByteType* bytes, int size) {
  auto* out = static_cast<std::ostream*>(gif->UserData);
  out->write(reinterpret_cast<const char*>(bytes), size);
  return *out ? size : 0;
}

// The smallest rectangle holding every pixel where `now` differs from
// `before` (pictures of one size); empty when none does.
Rect ChangedRect(const RgbImage& before, const RgbImage& now) {
  const std::size_t stride = static_cast<std::size_t>(now.width) * 3;
  Span columns;
  int top = -1, bottom = -1;
  for (int y = 0; y < now.height; ++y) {
    const Span changed =
        ChangedPixels(before.rgb.data() + y * stride, now.rgb.data() + y * stride, now.width);
    if (changed.empty()) continue;
    if (top < 0) top = y;
    bottom = y;
    columns = Union(columns, changed);
  }
  if (top < 0) return {};
  return {columns.first, top, columns.last - columns.first + 1, bottom - top + 1};
}

std::vector<GifColor> ModeSetColors() {
  std::vector<GifColor> colors;
  for (const Rgb& c : Palette().Shown()) {
    colors.push_back(static_cast<GifColor>(c.r) << 16 | static_cast<GifColor>(c.g) << 8 | c.b);
  }
  return colors;
}

int WorkerCount() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, kMostWorkers);
}

using GifBytes = std::vector<std::uint8_t>;

}  // namespace

struct GifWriter::State {
  GifFileType* gif = nullptr;
  std::ostream* out = nullptr;
  int width = 0, height = 0;
  std::vector<GifColor> global_colors = ModeSetColors();
  // One encoder for each of the workers' threads; the workers write each
  // image's bytes into the file in turn.
  std::vector<std::unique_ptr<GifImageEncoder>> encoders;
  std::unique_ptr<OrderedWorker<GifImage, GifBytes>> workers;
  // The latest picture, which a picture within kMinDelay of its start still
  // replaces, and the one before it, held back until the end is known: a
  // last picture too short to be shown pushes the start of its frame back
  // into the held one.
  Frame pending, held;
  bool has_pending = false, has_held = false;
  RgbImage canvas;  // what the frames written so far show
  RgbImage incoming;
  bool finished = false;
  std::string error;

  ~State() {
    workers.reset();  // before the trailer goes into the file
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
  }

  bool Fail(const std::string& what) {
    if (error.empty()) error = what;
    return false;
  }
  bool GifFailed() { return Fail(GifError(gif->Error)); }

  void Add(Micros t) {
    const std::int64_t start = Hundredths(t);
    if (!has_pending) {
      std::swap(pending.picture, incoming);
      pending.start = start;
      has_pending = true;
      return;
    }
    if (incoming.rgb == pending.picture.rgb) return;
    if (start - pending.start < kMinDelay) {
      if (has_held && incoming.rgb == held.picture.rgb) {
        // Back to the picture before within a moment: that one goes on.
        std::swap(pending, held);
        has_held = false;
      } else {
        std::swap(pending.picture, incoming);
      }
      return;
    }
    if (has_held && !Write(held, pending.start - held.start)) return;
    std::swap(held, pending);
    has_held = true;
    std::swap(pending.picture, incoming);
    pending.start = start;
  }

  bool End(Micros t) {
    const std::int64_t end = std::max(Hundredths(t), pending.start);
    if (end - pending.start >= kMinDelay) {
      return (!has_held || Write(held, pending.start - held.start)) &&
             Write(pending, end - pending.start);
    }
    if (!has_held) return Write(pending, kMinDelay);
    if (end - held.start >= 2 * kMinDelay) {
      return Write(held, end - kMinDelay - held.start) && Write(pending, kMinDelay);
    }
    // Too short for two frames: the last picture takes the held one's place.
    return Write(pending, end - held.start);
  }

  // Writes `frame` to last `delay` hundredths: the rectangle that changed,
  // then, past the longest delay a frame can have, one unchanged pixel for
  // each further stretch.
  bool Write(const Frame& frame, std::int64_t delay) {
    Rect rect{0, 0, width, height};
    if (!canvas.rgb.empty()) {
      rect = ChangedRect(canvas, frame.picture);
      if (rect.width == 0) rect = {0, 0, 1, 1};
    }
    for (bool first = true; first || delay > 0; first = false) {
      const int part = static_cast<int>(std::min<std::int64_t>(delay, kLongestDelay));
      if (!PutImage(first ? rect : Rect{0, 0, 1, 1}, part, frame.picture)) return false;
      delay -= part;
    }
    return true;
  }

  // Hands the workers an image of `picture`'s `rect`, shown for `delay`
  // hundredths, its pixels that the canvas already shows marked as kept;
  // the canvas then shows the picture.
  bool PutImage(const Rect& rect, int delay, const RgbImage& picture) {
    GifImage image = workers->Spare();
    image.left = rect.left;
    image.top = rect.top;
    image.width = rect.width;
    image.height = rect.height;
    image.delay = delay;
    const auto columns = static_cast<std::size_t>(rect.width);
    const std::size_t row = columns * 3;
    image.rgb.resize(row * rect.height);
    const bool first = canvas.rgb.empty();
    image.kept.resize(first ? 0 : columns * rect.height);
    for (int y = 0; y < rect.height; ++y) {
      const std::size_t offset = (static_cast<std::size_t>(rect.top + y) * width + rect.left) * 3;
      const std::uint8_t* from = picture.rgb.data() + offset;
      std::memcpy(image.rgb.data() + y * row, from, row);
      if (first) continue;
      std::uint8_t* on = canvas.rgb.data() + offset;
      std::uint8_t* kept = image.kept.data() + y * columns;
      for (std::size_t x = 0; x < columns; ++x) {
        const std::uint8_t* a = on + 3 * x;
        const std::uint8_t* b = from + 3 * x;
        kept[x] = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
      }
      std::memcpy(on, from, row);
    }
    if (first) canvas = picture;
    return workers->Submit(std::move(image)) || Fail(workers->error());
  }

  // The workers, each thread with an encoder of its own, a few images under
  // way for each.
  Expected<Done> StartWorkers(int count) {
    std::vector<OrderedWorker<GifImage, GifBytes>::Run> runs;
    for (int i = 0; i < count; ++i) {
      Expected<std::unique_ptr<GifImageEncoder>> encoder =
          GifImageEncoder::Open(width, height, global_colors);
      if (!encoder) return encoder.error();
      encoders.push_back(std::move(*encoder));
      runs.push_back(
          [encoder = encoders.back().get()](GifImage& image) { return encoder->Encode(image); });
    }
    workers = std::make_unique<OrderedWorker<GifImage, GifBytes>>(
        std::move(runs), 2 * static_cast<std::size_t>(count), [this](GifBytes& bytes) {
          out->write(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<std::streamsize>(bytes.size()));
          return *out ? Expected<Done>(Done{}) : Invalid("writing failed");
        });
    return Done{};
  }
};

Expected<std::unique_ptr<GifWriter>> GifWriter::Open(std::ostream& out, int width, int height,
                                                     int threads) {
  if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
    return Invalid("a GIF cannot be " + std::to_string(width) + " x " + std::to_string(height));
  }
  auto s = std::make_unique<State>();
  s->out = &out;
  s->width = width;
  s->height = height;
  int code = 0;
  s->gif = EGifOpen(&out, WriteToStream, &code);
  if (s->gif == nullptr) return Invalid(GifError(code));
  EGifSetGifVersion(s->gif, true);
  const GifColorMap global = MakeGifColorMap(s->global_colors);
  if (global == nullptr) return Invalid("out of memory");
  s->gif->AspectByte = kSquarePixels;
  if (EGifPutScreenDesc(s->gif, width, height, 8, 0, global.get()) == GIF_ERROR) {
    s->GifFailed();
    return Invalid(s->error);
  }
  // The application extension that makes players loop: "NETSCAPE2.0", then
  // sub-block 1 with the loop count, 0 for ever.
  static constexpr char kLoopApplication[] = "NETSCAPE2.0";
  static constexpr GifByteType kLoopForEver[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(s->gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(s->gif, sizeof kLoopApplication - 1, kLoopApplication) == GIF_ERROR ||
      EGifPutExtensionBlock(s->gif, sizeof kLoopForEver, kLoopForEver) == GIF_ERROR ||
      EGifPutExtensionTrailer(s->gif) == GIF_ERROR) {
    s->GifFailed();
    return Invalid(s->error);
  }
  if (const Expected<Done> started = s->StartWorkers(threads > 0 ? threads : WorkerCount());
      !started) {
    return started.error();
  }
  return std::unique_ptr<GifWriter>(new GifWriter(std::move(s)));
}

GifWriter::GifWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}

GifWriter::~GifWriter() = default;

const std::string& GifWriter::error() const {
  return state_->error;
}

bool GifWriter::AddPicture(Micros t, const RgbImage& picture) {
  State& s = *state_;
  if (!s.error.empty() || s.finished) return false;
  if (picture.width != s.width || picture.height != s.height ||
      picture.rgb.size() != static_cast<std::size_t>(s.width) * s.height * 3) {
    return s.Fail("a picture of " + std::to_string(picture.width) + " x " +
                  std::to_string(picture.height) + " in a GIF of " + std::to_string(s.width) +
                  " x " + std::to_string(s.height));
  }
  s.incoming.width = picture.width;
  s.incoming.height = picture.height;
  s.incoming.rgb.assign(picture.rgb.begin(), picture.rgb.end());
  s.Add(t);
  return s.error.empty();
}

Expected<Done> GifWriter::Finish(Micros t) {
  State& s = *state_;
  if (s.finished) return Invalid("the GIF is already finished");
  s.finished = true;
  if (s.error.empty() && !s.has_pending) s.Fail("no picture to write");
  if (s.error.empty()) s.End(t);
  if (const Expected<Done> written = s.workers->Finish(); !written) s.Fail(written.error().message);
  int code = 0;
  const int closed = EGifCloseFile(s.gif, &code);
  s.gif = nullptr;
  if (s.error.empty() && closed == GIF_ERROR) {
    s.Fail(GifError(code));
  }
  if (s.error.empty() && !s.out->flush()) s.Fail("writing failed");
  if (!s.error.empty()) return Invalid(s.error);
  return Done{};
}

}  // namespace pc
