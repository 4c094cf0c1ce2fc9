#include "frontends/headless/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "video/palette.h"

namespace pc {
namespace {

constexpr int kLongestDelay = 65535;  // the field's 16 bits
constexpr int kMaxColors = 256;
// The screen's pixel aspect ratio, stated as (byte + 15) / 64: square.
constexpr GifByteType kSquarePixels = 49;

using Color = std::uint32_t;  // 0xRRGGBB

Color ColorAt(const std::uint8_t* p) {
  return static_cast<Color>(p[0]) << 16 | static_cast<Color>(p[1]) << 8 | p[2];
}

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
  const int width = now.width, height = now.height;
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  const auto row = [&](const RgbImage& p, int y) { return p.rgb.data() + y * stride; };
  const auto same_row = [&](int y) {
    return std::memcmp(row(before, y), row(now, y), stride) == 0;
  };
  int top = 0;
  while (top < height && same_row(top)) ++top;
  if (top == height) return {};
  int bottom = height - 1;
  while (same_row(bottom)) --bottom;
  int left = width, right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* a = row(before, y);
    const std::uint8_t* b = row(now, y);
    for (int x = 0; x < left; ++x) {
      if (std::memcmp(a + x * 3, b + x * 3, 3) != 0) {
        left = x;
        break;
      }
    }
    for (int x = width - 1; x > right; --x) {
      if (std::memcmp(a + x * 3, b + x * 3, 3) != 0) {
        right = x;
        break;
      }
    }
  }
  return {left, top, right - left + 1, bottom - top + 1};
}

// The distinct colours of one frame in the order they appear, each found in
// one probe of a small hash table (and none in a run of one colour).
class ColorList {
 public:
  void Clear() {
    for (const std::size_t slot : used_) slots_[slot] = kFree;
    used_.clear();
    colors_.clear();
    last_ = kFree;
  }
  // Its position, added when new; -1 past kMaxColors.
  int Find(Color c) {
    if (c == last_color_ && last_ != kFree) return last_;
    std::size_t slot = Home(c);
    while (slots_[slot] != kFree && colors_[slots_[slot]] != c) slot = (slot + 1) % kSlots;
    if (slots_[slot] == kFree) {
      if (colors_.size() == kMaxColors) return -1;
      slots_[slot] = static_cast<std::int16_t>(colors_.size());
      used_.push_back(slot);
      colors_.push_back(c);
    }
    last_color_ = c;
    last_ = slots_[slot];
    return last_;
  }
  const std::vector<Color>& colors() const { return colors_; }

 private:
  static constexpr std::size_t kSlots = 1024;  // at most a quarter full
  static constexpr std::int16_t kFree = -1;
  static std::size_t Home(Color c) { return (c * 2654435761u) >> 22; }

  std::vector<std::int16_t> slots_ = std::vector<std::int16_t>(kSlots, kFree);
  std::vector<std::size_t> used_;
  std::vector<Color> colors_;
  Color last_color_ = 0;
  std::int16_t last_ = kFree;
};

struct MapCloser {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapCloser>;

// A GIF colour table of `colors`, its size a power of two (at least 2).
ColorMap MakeColorMap(const std::vector<Color>& colors) {
  int size = 2;
  while (size < static_cast<int>(colors.size())) size *= 2;
  std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < colors.size(); ++i) {
    entries[i] = {static_cast<GifByteType>(colors[i] >> 16),
                  static_cast<GifByteType>(colors[i] >> 8), static_cast<GifByteType>(colors[i])};
  }
  return ColorMap(GifMakeMapObject(size, entries.data()));
}

// What went wrong, from giflib's error code.
std::string GifError(int code) {
  if (code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL) return "writing failed";
  const char* why = GifErrorString(code);
  return std::string("GIF encoding failed: ") + (why != nullptr ? why : "unknown error");
}

std::vector<Color> ModeSetColors() {
  std::vector<Color> colors;
  for (const Rgb& c : Palette().Shown()) {
    colors.push_back(static_cast<Color>(c.r) << 16 | static_cast<Color>(c.g) << 8 | c.b);
  }
  return colors;
}

}  // namespace

struct GifWriter::State {
  GifFileType* gif = nullptr;
  std::ostream* out = nullptr;
  int width = 0, height = 0;
  std::vector<Color> global_colors = ModeSetColors();
  // The latest picture, which a picture within kMinDelay of its start still
  // replaces, and the one before it, held back until the end is known: a
  // last picture too short to be shown pushes the start of its frame back
  // into the held one.
  Frame pending, held;
  bool has_pending = false, has_held = false;
  RgbImage canvas;  // what the frames written so far show
  RgbImage incoming;
  ColorList frame_colors;
  std::vector<std::uint8_t> positions;    // of the rectangle's pixels in frame_colors
  std::vector<GifPixelType> table_index;  // frame_colors position -> colour table index
  std::vector<GifPixelType> line;
  bool finished = false;
  std::string error;

  ~State() {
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
    if (canvas.rgb.empty()) {
      canvas = frame.picture;
    } else {
      rect = ChangedRect(canvas, frame.picture);
      if (rect.width == 0) rect = {0, 0, 1, 1};
      const std::size_t stride = static_cast<std::size_t>(width) * 3;
      const std::size_t offset = rect.top * stride;
      std::memcpy(canvas.rgb.data() + offset, frame.picture.rgb.data() + offset,
                  rect.height * stride);
    }
    for (bool first = true; first || delay > 0; first = false) {
      const int part = static_cast<int>(std::min<std::int64_t>(delay, kLongestDelay));
      if (!PutImage(first ? rect : Rect{0, 0, 1, 1}, part)) return false;
      delay -= part;
    }
    return true;
  }

  // One image of the canvas's `rect`, shown for `delay` hundredths.
  bool PutImage(const Rect& rect, int delay) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR) {
      return GifFailed();
    }
    frame_colors.Clear();
    positions.resize(static_cast<std::size_t>(rect.width) * rect.height);
    std::uint8_t* position = positions.data();
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
      const std::uint8_t* p =
          canvas.rgb.data() + (static_cast<std::size_t>(y) * width + rect.left) * 3;
      for (int x = 0; x < rect.width; ++x, p += 3) {
        const int found = frame_colors.Find(ColorAt(p));
        if (found < 0) return Fail("a picture has more than 256 colours");
        *position++ = static_cast<std::uint8_t>(found);
      }
    }
    const std::vector<Color>& colors = frame_colors.colors();
    table_index.resize(colors.size());
    bool global = true;
    for (std::size_t i = 0; global && i < colors.size(); ++i) {
      const auto it = std::find(global_colors.begin(), global_colors.end(), colors[i]);
      global = it != global_colors.end();
      table_index[i] = static_cast<GifPixelType>(it - global_colors.begin());
    }
    ColorMap local;
    if (!global) {
      local = MakeColorMap(colors);
      if (local == nullptr) return Fail("out of memory");
      for (std::size_t i = 0; i < colors.size(); ++i) table_index[i] = static_cast<GifPixelType>(i);
    }
    if (local == nullptr && gif->Image.ColorMap != nullptr) {
      // giflib drops the table of the image before, without freeing it, when
      // the next image has none of its own.
      GifFreeMapObject(gif->Image.ColorMap);
      gif->Image.ColorMap = nullptr;
    }
    if (EGifPutImageDesc(gif, rect.left, rect.top, rect.width, rect.height, false, local.get()) ==
        GIF_ERROR) {
      return GifFailed();
    }
    line.resize(rect.width);
    for (int y = 0; y < rect.height; ++y) {
      const std::uint8_t* row = positions.data() + static_cast<std::size_t>(y) * rect.width;
      for (int x = 0; x < rect.width; ++x) line[x] = table_index[row[x]];
      if (EGifPutLine(gif, line.data(), rect.width) == GIF_ERROR) {
        return GifFailed();
      }
    }
    return true;
  }
};

Expected<std::unique_ptr<GifWriter>> GifWriter::Open(std::ostream& out, int width, int height) {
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
  const ColorMap global = MakeColorMap(s->global_colors);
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
