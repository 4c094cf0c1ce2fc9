/*
 * Scales pictures of the screen to an output size, redoing just what a change touches. Update
 * compares the new picture with the kept one and notes each row's changed columns; Rescale widens
 * them for the glow, scales those rows across into wide_, and mixes rows of wide_ down into out_.
 * The rows of wide_ outlive a call, so a changed row can be mixed with an unchanged neighbour
 * without scaling that one again. Rescale relies on the maps and buffers Prepare builds for the
 * current sizes and look; RescaleAll runs both after a new size or look.
 */
#include "picture/scaler.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "picture/glow.h"
#include "picture/row_difference.h"
#include "picture/scan_lines.h"

namespace pc {
namespace {

// Pixels are mixed as 0x00RRGGBB words, two channels at a time in 16-bit
// lanes: with weights summing to kOne (256) a lane's sum stays below 65536.
constexpr std::uint32_t kLanes = 0x00FF00FF;
// Half of kOne in each lane, added before the low eight bits are dropped, so that a channel rounds
// to nearest. The largest lane, 255 x 256 + 128 = 65408, still does not carry into the next.
constexpr std::uint32_t kLaneHalf = 0x00800080;
static_assert(AxisMap::kOne == 256);

// Weighted sum of pixels, exact until Pixel rounds it once. The weights added must sum to kOne:
// 255 at weight 64 with 0 at weight 192 gives 16320 + 128 = 16448, and its high byte is 64.
struct MixSum {
  std::uint32_t red_blue = 0;
  std::uint32_t green = 0;
  void Add(std::uint32_t pixel, std::uint32_t weight) {
    red_blue += (pixel & kLanes) * weight;
    green += ((pixel >> 8) & kLanes) * weight;
  }
  std::uint32_t Pixel() const {
    // Each result is the high byte of its lane. Red and blue are shifted back down, while green
    // was shifted down in Add, so its high byte already lies at bits 8 to 15 and needs only the
    // mask.
    return (((red_blue + kLaneHalf) >> 8) & kLanes) | ((green + kLaneHalf) & (kLanes << 8));
  }
};

// The top byte stays 0; the kXrgb32 layout copies these words out as they are.
std::uint32_t Word(const std::uint8_t* rgb) {
  return std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
}

std::uint8_t Red(std::uint32_t w) {
  return static_cast<std::uint8_t>(w >> 16);
}
std::uint8_t Green(std::uint32_t w) {
  return static_cast<std::uint8_t>(w >> 8);
}
std::uint8_t Blue(std::uint32_t w) {
  return static_cast<std::uint8_t>(w);
}

// The output pixels that take any of the source pixels in `source`; empty
// when none does.
Span OutputsOf(const AxisMap& map, Span source) {
  // Both searches need the runs in taps to move only rightwards from one output pixel to the next,
  // as they do in both kinds of map. Nearest from 4 pixels to 2 takes source pixels 1 and 3, so a
  // change in pixel 2 alone gives begin = end = 1 and the empty span {1, 0}.
  const auto begin = std::partition_point(
      map.taps.begin(), map.taps.end(),
      [&](const AxisMap::Taps& t) { return t.first + t.count - 1 < source.first; });
  const auto end = std::partition_point(
      begin, map.taps.end(), [&](const AxisMap::Taps& t) { return t.first <= source.last; });
  return {static_cast<int>(begin - map.taps.begin()), static_cast<int>(end - map.taps.begin()) - 1};
}

}  // namespace

Region Union(Region a, Region b) {
  // An empty region must not count, or its default corner at 0, 0 would stretch the result to the
  // top left.
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int right = std::max(a.x + a.w, b.x + b.w);
  const int bottom = std::max(a.y + a.h, b.y + b.h);
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, right - x, bottom - y};
}

Scaler::Scaler(PictureLook look, PixelLayout layout) : look_(look), layout_(layout) {}

void Scaler::SetOutputSize(int width, int height) {
  // One bad side clears both, so testing out_w_ alone tells whether there is an output.
  if (width < 1 || height < 1) width = height = 0;
  if (width == out_w_ && height == out_h_) return;
  out_w_ = width;
  out_h_ = height;
  out_.assign(stride() * static_cast<std::size_t>(out_h_), 0);
  line_.assign(static_cast<std::size_t>(out_w_), 0);
  redone_.assign(static_cast<std::size_t>(out_h_), Span{});
  RescaleAll();
}

void Scaler::SetLook(PictureLook look) {
  if (look == look_) return;
  look_ = look;
  RescaleAll();
}

void Scaler::RescaleAll() {
  // Cleared even when nothing can be scaled yet, so that the next Update with an output size takes
  // the path that prepares everything.
  prepared_ = false;
  if (out_w_ == 0 || shown_.width == 0) return;
  Prepare();
  changed_.assign(static_cast<std::size_t>(shown_.height), Span{0, shown_.width - 1});
  Rescale();
}

void Scaler::Prepare() {
  const int width = shown_.width;
  const int height = shown_.height;
  const bool even = look_.filter == ScaleFilter::kEven;
  columns_ = even ? EvenAxis(width, out_w_) : NearestAxis(width, out_w_);
  rows_ = even ? EvenAxis(height, out_h_) : NearestAxis(height, out_h_);
  starts_.clear();
  edges_.clear();
  // Scaling up, a source pixel is the first tap of at least one output pixel and an output pixel
  // takes at most two, which is what starts_ and edges_ can describe. Going from right to left
  // leaves the leftmost output pixel in starts_. Even from 2 pixels to 3 gives starts_ {0, 2, 3}
  // and edges_ {128, 0}.
  if (out_w_ >= width) {
    starts_.assign(static_cast<std::size_t>(width) + 1, out_w_);
    edges_.assign(static_cast<std::size_t>(width), 0);
    for (int x = out_w_ - 1; x >= 0; --x) {
      const AxisMap::Taps& t = columns_.taps[static_cast<std::size_t>(x)];
      starts_[static_cast<std::size_t>(t.first)] = x;
      if (t.count == 2) {
        edges_[static_cast<std::size_t>(t.first)] =
            static_cast<std::uint32_t>(columns_.weights[static_cast<std::size_t>(t.weight + 1)]);
      }
    }
  }
  gains_.clear();
  if (look_.monitor) {
    gains_ = ScanLineGains(ScanLineLight(height, out_h_));
    glowing_.Resize(width, height);
  }
  source_.assign(static_cast<std::size_t>(width), 0);
  wide_.assign(static_cast<std::size_t>(height) * out_w_, 0);
  across_.assign(static_cast<std::size_t>(height), Span{});
  prepared_ = true;
}

Region Scaler::Update(const RgbImage& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  if (out_w_ == 0) {
    // Kept for when an output size comes.
    shown_ = picture;
    return {};
  }
  const int h = picture.height;
  const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
  // A picture of another size has no rows to compare with, and the maps no longer fit it.
  if (!prepared_ || picture.width != shown_.width || h != shown_.height) {
    shown_ = picture;
    RescaleAll();
    return {0, 0, out_w_, out_h_};
  }
  changed_.assign(static_cast<std::size_t>(h), Span{});
  bool any = false;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* now = picture.rgb.data() + y * stride;
    std::uint8_t* before = shown_.rgb.data() + y * stride;
    const Span changed = ChangedPixels(now, before, picture.width);
    if (changed.empty()) continue;
    const std::size_t from = static_cast<std::size_t>(changed.first) * 3;
    // Brings shown_ up to date within the changed columns only; the rest is already equal.
    std::memcpy(before + from, now + from, static_cast<std::size_t>(changed.last + 1) * 3 - from);
    changed_[static_cast<std::size_t>(y)] = changed;
    any = true;
  }
  if (!any) {
    // Without this, redone() would still report the columns of an earlier call.
    redone_.assign(redone_.size(), Span{});
    return {};
  }
  return Rescale();
}

Region Scaler::Rescale() {
  const int h = shown_.height;
  if (look_.monitor) {
    // A pixel's glow comes from its neighbours too.
    std::vector<Span> glowing(changed_.size());
    // The widened spans go to a separate vector because row y needs the original ones of its
    // neighbours; widened in place, a change would creep on down the picture. A change at row 10,
    // column 5 becomes columns 4 to 6 of rows 9 to 11.
    for (int y = 0; y < h; ++y) {
      Span near = changed_[static_cast<std::size_t>(y)];
      if (y > 0) near = Union(near, changed_[static_cast<std::size_t>(y - 1)]);
      if (y + 1 < h) near = Union(near, changed_[static_cast<std::size_t>(y + 1)]);
      if (!near.empty())
        near = {std::max(0, near.first - 1), std::min(shown_.width - 1, near.last + 1)};
      glowing[static_cast<std::size_t>(y)] = near;
    }
    changed_ = std::move(glowing);
    AddGlow(shown_, changed_, glowing_);
  }
  for (int y = 0; y < h; ++y) {
    const Span source = changed_[static_cast<std::size_t>(y)];
    // Scaling down nearest-neighbour, no output may show the columns changed.
    const Span out = source.empty() ? Span{} : OutputsOf(columns_, source);
    // Set for unchanged rows too, since the loop below reads across_ for every source row an
    // output row takes.
    across_[static_cast<std::size_t>(y)] = out;
    if (!out.empty()) ScaleAcross(y, out.first, out.last);
  }
  Region redone;
  for (int y = 0; y < out_h_; ++y) {
    const AxisMap::Taps& t = rows_.taps[static_cast<std::size_t>(y)];
    Span out;
    for (int k = 0; k < t.count; ++k)
      out = Union(out, across_[static_cast<std::size_t>(t.first + k)]);
    // The union may be wider than what one of the source rows had redone; the rest of that row in
    // wide_ is still valid from before.
    redone_[static_cast<std::size_t>(y)] = out;
    if (out.empty()) continue;
    ScaleDown(y, out.first, out.last);
    redone = Union(redone, Region{out.first, y, out.last - out.first + 1, 1});
  }
  return redone;
}

void Scaler::ScaleAcross(int y, int first, int last) {
  const RgbImage& picture = look_.monitor ? glowing_ : shown_;
  const std::uint8_t* rgb = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3;
  // The source pixels the outputs first..last take.
  const AxisMap::Taps& from = columns_.taps[static_cast<std::size_t>(first)];
  // Only source_first to source_last are unpacked, so the rest of source_ may hold pixels of
  // another row.
  const AxisMap::Taps& to = columns_.taps[static_cast<std::size_t>(last)];
  const int source_first = from.first;
  const int source_last = to.first + to.count - 1;
  std::uint32_t* src = source_.data();
  for (int x = source_first; x <= source_last; ++x) src[x] = Word(rgb + x * 3);
  std::uint32_t* dst = wide_.data() + static_cast<std::size_t>(y) * out_w_;
  if (!starts_.empty()) {
    ScaleRunsAcross(src, source_first, source_last, first, last, dst);
    return;
  }
  const int* weights = columns_.weights.data();
  // Scaling down, a run can be of any length. A nearest run is one pixel of weight kOne, which
  // MixSum returns unchanged.
  for (int x = first; x <= last; ++x) {
    const AxisMap::Taps& t = columns_.taps[static_cast<std::size_t>(x)];
    MixSum sum;
    for (int k = 0; k < t.count; ++k) {
      sum.Add(src[t.first + k], static_cast<std::uint32_t>(weights[t.weight + k]));
    }
    dst[x] = sum.Pixel();
  }
}

// A run of equal source pixels fills its output pixels with its colour, but
// for the last one, which mixes it with the next run where the edge between
// them falls inside it. Pictures of the screen are mostly long runs. Only
// outputs first..last are written: those past them may need source pixels
// past source_last.
void Scaler::ScaleRunsAcross(const std::uint32_t* src, int source_first, int source_last, int first,
                             int last, std::uint32_t* dst) const {
  // Edges between equal pixels inside a run need no mixing, as the two weights sum to kOne and
  // give the same colour back.
  for (int i = source_first; i <= source_last;) {
    const std::uint32_t colour = src[i];
    int next = i + 1;
    while (next <= source_last && src[next] == colour) ++next;
    const int begin = std::max(first, starts_[static_cast<std::size_t>(i)]);
    const int end = std::min(last + 1, starts_[static_cast<std::size_t>(next)]);
    // This also covers the run's last output pixel, which is overwritten below if it straddles an
    // edge.
    if (begin < end) std::fill(dst + begin, dst + end, colour);
    const std::uint32_t edge = edges_[static_cast<std::size_t>(next - 1)];
    const int edge_pixel = starts_[static_cast<std::size_t>(next)] - 1;
    // An edge pixel within last takes source pixel next as well, so next is at most source_last
    // and src[next] has been unpacked.
    if (edge != 0 && edge_pixel <= last) {
      MixSum sum;
      sum.Add(colour, AxisMap::kOne - edge);
      sum.Add(src[next], edge);
      dst[edge_pixel] = sum.Pixel();
    }
    i = next;
  }
}

void Scaler::ScaleDown(int y, int first, int last) {
  const AxisMap::Taps& t = rows_.taps[static_cast<std::size_t>(y)];
  const std::size_t w = static_cast<std::size_t>(out_w_);
  const std::size_t from = static_cast<std::size_t>(first);
  const std::size_t to = static_cast<std::size_t>(last) + 1;
  // With a single tap, row goes on pointing into wide_ and nothing is copied.
  const std::uint32_t* row = wide_.data() + t.first * w;
  std::uint32_t* made = line_.data();
  if (t.count == 2) {
    // The common case, in a loop the compiler can run on many pixels at once.
    const std::uint32_t* next = row + w;
    const auto top = static_cast<std::uint32_t>(rows_.weights[static_cast<std::size_t>(t.weight)]);
    const std::uint32_t bottom = AxisMap::kOne - top;
    for (std::size_t x = from; x < to; ++x) {
      MixSum sum;
      sum.Add(row[x], top);
      sum.Add(next[x], bottom);
      made[x] = sum.Pixel();
    }
    row = made;
  } else if (t.count > 2) {
    const int* weights = rows_.weights.data() + t.weight;
    for (std::size_t x = from; x < to; ++x) {
      MixSum sum;
      for (int k = 0; k < t.count; ++k) {
        sum.Add(row[x + k * w], static_cast<std::uint32_t>(weights[k]));
      }
      made[x] = sum.Pixel();
    }
    row = made;
  }
  if (!gains_.empty()) {
    // Channel by channel, the pad byte staying 0; a gain is at most 2.0, so
    // 255 x 256 fits 16 bits.
    const std::uint16_t gain = gains_[static_cast<std::size_t>(y)];
    const auto* in = reinterpret_cast<const std::uint8_t*>(row);
    // The result goes to line_, never to wide_, whose unlit rows later updates mix again. When row
    // is already line_, working in place is fine, as each byte depends only on itself.
    auto* lit = reinterpret_cast<std::uint8_t*>(made);
    for (std::size_t i = from * 4; i < to * 4; ++i) {
      const auto scaled = static_cast<std::uint16_t>(in[i] * gain);
      const auto v = static_cast<std::uint16_t>(scaled + (1 << (kGainShift - 1))) >> kGainShift;
      lit[i] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
    }
    row = made;
  }
  std::uint8_t* dst = out_.data() + y * stride();
  switch (layout_) {
    case PixelLayout::kXrgb32:
      // The words already have this layout; the other two are written byte by byte, so the host's
      // byte order does not matter.
      std::memcpy(dst + from * 4, row + from, (to - from) * 4);
      break;
    case PixelLayout::kRgb24:
      for (std::size_t x = from; x < to; ++x) {
        dst[x * 3] = Red(row[x]);
        dst[x * 3 + 1] = Green(row[x]);
        dst[x * 3 + 2] = Blue(row[x]);
      }
      break;
    case PixelLayout::kRgba32:
      for (std::size_t x = from; x < to; ++x) {
        dst[x * 4] = Red(row[x]);
        dst[x * 4 + 1] = Green(row[x]);
        dst[x * 4 + 2] = Blue(row[x]);
        dst[x * 4 + 3] = 255;
      }
      break;
  }
}

// A width or height below 1 gives an empty picture of 0 x 0, and an empty source gives one of the
// asked size with all bytes 0.
RgbImage ScaledPicture(const RgbImage& picture, const PictureLook& look, int width, int height) {
  Scaler scaler(look, PixelLayout::kRgb24);
  scaler.SetOutputSize(width, height);
  scaler.Update(picture);
  RgbImage out;
  out.width = scaler.width();
  out.height = scaler.height();
  out.rgb.assign(scaler.pixels(), scaler.pixels() + scaler.stride() * out.height);
  return out;
}

}  // namespace pc
