#include "frontends/headless/gif/gif_image.h"

#include <algorithm>
#include <new>

namespace pc {
namespace {

constexpr int kMaxColors = 256;

GifColor ColorAt(const std::uint8_t* p) {
  return static_cast<GifColor>(p[0]) << 16 | static_cast<GifColor>(p[1]) << 8 | p[2];
}

// The distinct colours of one image in the order they appear, each found in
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
  int Find(GifColor c) {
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
  const std::vector<GifColor>& colors() const { return colors_; }

 private:
  static constexpr std::size_t kSlots = 1024;  // at most a quarter full
  static constexpr std::int16_t kFree = -1;
  static std::size_t Home(GifColor c) { return (c * 2654435761u) >> 22; }

  std::vector<std::int16_t> slots_ = std::vector<std::int16_t>(kSlots, kFree);
  std::vector<std::size_t> used_;
  std::vector<GifColor> colors_;
  GifColor last_color_ = 0;
  std::int16_t last_ = kFree;
};

}  // namespace

GifColorMap MakeGifColorMap(const std::vector<GifColor>& colors) {
  int size = 2;
  while (size < static_cast<int>(colors.size())) size *= 2;
  std::vector<GifColorType> entries(size, GifColorType{0, 0, 0});
  for (std::size_t i = 0; i < colors.size(); ++i) {
    entries[i] = {static_cast<GifByteType>(colors[i] >> 16),
                  static_cast<GifByteType>(colors[i] >> 8), static_cast<GifByteType>(colors[i])};
  }
  return GifColorMap(GifMakeMapObject(size, entries.data()));
}

std::string GifError(int code) {
  if (code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL) return "writing failed";
  const char* why = GifErrorString(code);
  return std::string("GIF encoding failed: ") + (why != nullptr ? why : "unknown error");
}

struct GifImageEncoder::State {
  GifFileType* gif = nullptr;
  std::vector<GifColor> global_colors;
  // The global colours at their own positions, for images of those colours
  // only (the common case); kept apart from `colors` so that an image with
  // others falls back on a table of its own. Unused when the global colours
  // repeat one.
  ColorList global;
  bool global_distinct = false;
  std::vector<std::uint8_t> bytes;  // what giflib wrote for the image so far
  bool out_of_memory = false;
  ColorList colors;
  std::vector<GifPixelType> positions;    // the image's pixels as colour table indices
  std::vector<GifPixelType> table_index;  // `colors` position -> global table index

  ~State() {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
  }

  static int Keep(GifFileType* gif, const GifByteType* bytes, int size) {
    auto* s = static_cast<State*>(gif->UserData);
    try {
      s->bytes.insert(s->bytes.end(), bytes, bytes + size);
    } catch (const std::bad_alloc&) {
      s->out_of_memory = true;
      return 0;
    }
    return size;
  }

  Error Failed() const { return Invalid(out_of_memory ? "out of memory" : GifError(gif->Error)); }

  void FillGlobal() {
    global.Clear();
    for (const GifColor c : global_colors) global.Find(c);
  }

  // The global table's index of each pixel into `positions`; false when a
  // pixel has another colour.
  bool MapToGlobal(const GifImage& image) {
    if (!global_distinct) return false;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    const int known = static_cast<int>(global_colors.size());
    positions.resize(pixels);
    const std::uint8_t* p = image.rgb.data();
    for (std::size_t i = 0; i < pixels; ++i, p += 3) {
      const int found = global.Find(ColorAt(p));
      if (found < 0 || found >= known) {
        FillGlobal();
        return false;
      }
      positions[i] = static_cast<GifPixelType>(found);
    }
    return true;
  }

  // The colour table index of each pixel into `positions`: the global
  // table's where the image has only its colours (the table returned is then
  // null), otherwise one of the image's own colours, returned.
  Expected<GifColorMap> MapToOwnTable(const GifImage& image) {
    colors.Clear();
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    positions.resize(pixels);
    const std::uint8_t* p = image.rgb.data();
    for (std::size_t i = 0; i < pixels; ++i, p += 3) {
      const int found = colors.Find(ColorAt(p));
      if (found < 0) return Invalid("a picture has more than 256 colours");
      positions[i] = static_cast<GifPixelType>(found);
    }
    const std::vector<GifColor>& seen = colors.colors();
    table_index.resize(seen.size());
    bool in_global = true;
    for (std::size_t i = 0; in_global && i < seen.size(); ++i) {
      const auto it = std::find(global_colors.begin(), global_colors.end(), seen[i]);
      in_global = it != global_colors.end();
      table_index[i] = static_cast<GifPixelType>(it - global_colors.begin());
    }
    GifColorMap own;
    if (in_global) {
      for (GifPixelType& position : positions) position = table_index[position];
    } else {
      own = MakeGifColorMap(seen);
      if (own == nullptr) return Invalid("out of memory");
    }
    return own;
  }
};

Expected<std::unique_ptr<GifImageEncoder>> GifImageEncoder::Open(
    int width, int height, const std::vector<GifColor>& global) {
  auto s = std::make_unique<State>();
  s->global_colors = global;
  s->FillGlobal();
  s->global_distinct = s->global.colors().size() == global.size() && global.size() <= kMaxColors;
  int code = 0;
  s->gif = EGifOpen(s.get(), State::Keep, &code);
  if (s->gif == nullptr) return Invalid(GifError(code));
  // The screen is the file's: an image without a table of its own is coded
  // with the global table's size.
  const GifColorMap map = MakeGifColorMap(global);
  if (map == nullptr) return Invalid("out of memory");
  if (EGifPutScreenDesc(s->gif, width, height, 8, 0, map.get()) == GIF_ERROR) return s->Failed();
  return std::unique_ptr<GifImageEncoder>(new GifImageEncoder(std::move(s)));
}

GifImageEncoder::GifImageEncoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

GifImageEncoder::~GifImageEncoder() = default;

Expected<std::vector<std::uint8_t>> GifImageEncoder::Encode(const GifImage& image) {
  State& s = *state_;
  GifFileType* gif = s.gif;
  s.bytes.clear();
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, image.delay, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR) {
    return s.Failed();
  }
  GifColorMap local;
  if (!s.MapToGlobal(image)) {
    Expected<GifColorMap> own = s.MapToOwnTable(image);
    if (!own) return own.error();
    local = std::move(*own);
  }
  if (local == nullptr && gif->Image.ColorMap != nullptr) {
    // giflib drops the table of the image before, without freeing it, when
    // the next image has none of its own.
    GifFreeMapObject(gif->Image.ColorMap);
    gif->Image.ColorMap = nullptr;
  }
  if (EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, false, local.get()) ==
      GIF_ERROR) {
    return s.Failed();
  }
  for (int y = 0; y < image.height; ++y) {
    GifPixelType* row = s.positions.data() + static_cast<std::size_t>(y) * image.width;
    if (EGifPutLine(gif, row, image.width) == GIF_ERROR) return s.Failed();
  }
  return std::move(s.bytes);
}

}  // namespace pc
