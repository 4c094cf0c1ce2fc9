#include "frontends/headless/gif/gif_image.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace pc {
namespace {

constexpr int kMaxColors = ColorList::kMaxColors;

// Whether the image's kept pixels are better left transparent. The LZW
// coder codes long runs of one index cheaply, so the way that changes the
// index less often along the rows wins: transparent kept pixels turn a
// detailed background into one run, but break up a plain one where the
// changed pixels cross it. Measured on whole recordings, the transparent way
// must change the index under 70 % as often to make the image smaller.
bool LeaveKeptTransparent(const GifImage& image) {
  if (image.kept.empty()) return false;
  std::size_t whole = 0, transparent = 0;
  const std::uint8_t* p = image.rgb.data();
  for (std::size_t i = 1; i < image.kept.size(); ++i) {
    const bool differs = std::memcmp(p + 3 * i, p + 3 * i - 3, 3) != 0;
    whole += differs;
    const bool kept = image.kept[i] != 0;
    transparent += kept != (image.kept[i - 1] != 0) || (!kept && differs);
  }
  return transparent * 10 < whole * 7;
}

}  // namespace

int GifTableSize(std::size_t count) {
  int size = 2;
  while (size < static_cast<int>(count)) size *= 2;
  return size;
}

GifColorMap MakeGifColorMap(const std::vector<GifColor>& colors) {
  const int size = GifTableSize(colors.size());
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
  std::vector<GifPixelType> positions;     // the image's pixels as colour table indices
  std::vector<GifPixelType> table_index;   // `colors` position -> global table index
  int transparent = NO_TRANSPARENT_COLOR;  // the image's transparent index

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

  // The global table's index of each pixel into `positions`, the kept ones
  // (when `image` marks any) in an index no other pixel uses, set as
  // `transparent`; false when a pixel has another colour or no index is
  // free.
  bool MapToGlobal(const GifImage& image, bool use_kept) {
    if (!global_distinct) return false;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    const int known = static_cast<int>(global_colors.size());
    const bool marks_kept = use_kept && !image.kept.empty();
    positions.resize(pixels);
    std::array<bool, kMaxColors> used{};
    bool any_kept = false;
    for (std::size_t i = 0; i < pixels; ++i) {
      if (marks_kept && image.kept[i] != 0) {
        any_kept = true;
        continue;
      }
      const int found = global.Find(ColorAt(image.rgb.data() + 3 * i));
      if (found < 0 || found >= known) {
        FillGlobal();
        return false;
      }
      positions[i] = static_cast<GifPixelType>(found);
      used[static_cast<std::size_t>(found)] = true;
    }
    transparent = NO_TRANSPARENT_COLOR;
    if (!any_kept) return true;
    const auto table = static_cast<std::ptrdiff_t>(GifTableSize(global_colors.size()));
    const auto free = std::find(used.begin(), used.begin() + table, false) - used.begin();
    if (free == table) return false;
    transparent = static_cast<int>(free);
    SetKept(image);
    return true;
  }

  // The colour table index of each pixel into `positions`: the global
  // table's where the image has only its colours and keeps none (the table
  // returned is then null), otherwise a table of the image's own colours,
  // returned, with a transparent entry last for the kept pixels while there
  // is room for it.
  Expected<GifColorMap> MapToOwnTable(const GifImage& image, bool use_kept) {
    colors.Clear();
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    const bool marks_kept = use_kept && !image.kept.empty();
    positions.resize(pixels);
    bool any_kept = false;
    for (std::size_t i = 0; i < pixels; ++i) {
      if (marks_kept && image.kept[i] != 0) {
        any_kept = true;
        continue;
      }
      const int found = colors.Find(ColorAt(image.rgb.data() + 3 * i));
      if (found < 0) return Invalid("a picture has more than 256 colours");
      positions[i] = static_cast<GifPixelType>(found);
    }
    std::vector<GifColor> seen = colors.colors();
    transparent = NO_TRANSPARENT_COLOR;
    if (any_kept) {
      // The kept pixels in their own colours where the table is full.
      if (seen.size() == kMaxColors) return MapToOwnTable(image, false);
      transparent = static_cast<int>(seen.size());
      seen.push_back(0);
      SetKept(image);
    } else if (InGlobal(seen)) {
      for (GifPixelType& position : positions) position = table_index[position];
      return GifColorMap();
    }
    GifColorMap own = MakeGifColorMap(seen);
    if (own == nullptr) return Invalid("out of memory");
    return own;
  }

  // Whether every colour of `seen` is in the global table, each one's index
  // there into `table_index`.
  bool InGlobal(const std::vector<GifColor>& seen) {
    table_index.resize(seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const auto it = std::find(global_colors.begin(), global_colors.end(), seen[i]);
      if (it == global_colors.end()) return false;
      table_index[i] = static_cast<GifPixelType>(it - global_colors.begin());
    }
    return true;
  }

  // The image's extension and block into `bytes`, its kept pixels
  // transparent where `use_kept` says so and a table has room.
  Expected<Done> Encode(const GifImage& image, bool use_kept) {
    bytes.clear();
    GifColorMap local;
    if (!MapToGlobal(image, use_kept)) {
      Expected<GifColorMap> own = MapToOwnTable(image, use_kept);
      if (!own) return own.error();
      local = std::move(*own);
    }
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, image.delay, transparent};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_ERROR) {
      return Failed();
    }
    if (local == nullptr && gif->Image.ColorMap != nullptr) {
      // giflib drops the table of the image before, without freeing it, when
      // the next image has none of its own.
      GifFreeMapObject(gif->Image.ColorMap);
      gif->Image.ColorMap = nullptr;
    }
    if (EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, false,
                         local.get()) == GIF_ERROR) {
      return Failed();
    }
    for (int y = 0; y < image.height; ++y) {
      GifPixelType* row = positions.data() + static_cast<std::size_t>(y) * image.width;
      if (EGifPutLine(gif, row, image.width) == GIF_ERROR) return Failed();
    }
    return Done{};
  }

  void SetKept(const GifImage& image) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      if (image.kept[i] != 0) positions[i] = static_cast<GifPixelType>(transparent);
    }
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
  if (const Expected<Done> encoded = s.Encode(image, LeaveKeptTransparent(image)); !encoded) {
    return encoded.error();
  }
  return std::move(s.bytes);
}

}  // namespace pc
