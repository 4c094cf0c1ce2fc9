// Flood fill by spans. Every span filled is a whole run of the row between
// border pixels, found once; a bitmap of the filled pixels, not their colour,
// tells what is done, because the pattern may paint any colour, the border
// colour included.
//
// The traversal is a stack of runs: pop a run, skip it if done, widen it to
// the border on both sides, fill it, then push the fillable runs of the rows
// above and below within it, left to right. What it reads is counted as the
// card would read it: every pixel examined that was not yet filled. Rows are
// examined 64 pixels at a time, the done bitmap against a mask of the pixels
// not in the border colour; the bitmap and the stack are kept per thread and
// left cleared, so a fill allocates and clears nothing beyond what it used.
#include "raster/flood_fill.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "raster/pixel_compare.h"
#include "raster/raster.h"
#include "raster/span.h"

namespace pc::raster {

namespace {

// A run of fillable pixels x0..x1 of row y, found but not yet filled.
struct Seed {
  int x0;
  int x1;
  int y;
};

// A stack of runs whose storage outlives the fill; pushing stays inline.
class SeedStack {
 public:
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  Seed Pop() { return seeds_[--size_]; }
  void Push(Seed seed) {
    if (size_ == seeds_.size()) seeds_.resize(std::max<std::size_t>(64, 2 * size_));
    seeds_[size_++] = seed;
  }

 private:
  std::vector<Seed> seeds_;
  std::size_t size_ = 0;
};

// Kept per thread between fills.
struct Scratch {
  std::vector<std::uint64_t> done;  // all zero between fills
  SeedStack stack;
};

// Bits lo..hi of a word, 0 <= lo <= hi <= 63.
inline std::uint64_t Bits(int lo, int hi) {
  return (~0ULL << lo) & (~0ULL >> (63 - hi));
}

// The fill, comparing pixels with one instruction set (pixel_compare.h).
template <class Compare>
class Flood {
 public:
  Flood(Surface& s, std::uint8_t border, const Fill& fill, Scratch& scratch)
      : s_(s),
        border_(border),
        fill_(fill),
        words_(static_cast<std::size_t>(s.width + 63) / 64),
        scratch_(scratch) {
    const std::size_t size = words_ * static_cast<std::size_t>(s.height);
    if (scratch_.done.size() < size) scratch_.done.resize(size, 0);
    done_ = scratch_.done.data();
    scratch_.stack.clear();
  }
  Flood(const Flood&) = delete;
  Flood& operator=(const Flood&) = delete;

  // Clears the words of the bitmap the fill set bits in.
  ~Flood() {
    for (int y = top_; y <= bottom_; ++y) std::fill_n(Row(y) + left_, right_ - left_ + 1, 0);
  }

  Touch Run(Point seed) {
    ++touch_.read;
    if (s_.row(seed.y)[seed.x] == border_) return touch_;
    SeedStack& stack = scratch_.stack;
    stack.Push({seed.x, seed.x, seed.y});
    while (!stack.empty()) {
      const Seed run = stack.Pop();
      // A run found fillable is filled whole by the first span that reaches
      // any of it, so one pixel tells whether it is done.
      if (Done(run.x0, run.y)) continue;
      const int x0 = WidenLeft(run.x0, run.y);
      const int x1 = WidenRight(run.x1, run.y);
      FillSpan(x0, x1, run.y);
      if (run.y > 0) FindRuns(x0, x1, run.y - 1);
      if (run.y < s_.height - 1) FindRuns(x0, x1, run.y + 1);
    }
    return touch_;
  }

 private:
  std::uint64_t* Row(int y) const { return done_ + static_cast<std::size_t>(y) * words_; }

  bool Done(int x, int y) const { return (Row(y)[x >> 6] >> (x & 63)) & 1; }

  // The last bit of word w that lies on the row.
  int LastBit(int w) const { return std::min(63, s_.width - 1 - 64 * w); }

  // Bit i set where pixel 64 w + i of row y is not in the border colour; bits
  // past the row's end are 0.
  std::uint64_t NotBorder(int y, int w) const {
    const std::uint8_t* p = s_.row(y) + 64 * w;
    const int last = LastBit(w);
    if (last == 63) return Compare::Differ64(p, border_);
    std::uint64_t differ = 0;
    for (int k = 0; k <= last; ++k) differ |= static_cast<std::uint64_t>(p[k] != border_) << k;
    return differ;
  }

  // The pixels where a widening stops in word w of row y: filled or border.
  std::uint64_t Stops(int y, int w) const { return Row(y)[w] | ~NotBorder(y, w); }

  // Moves x0 left over fillable pixels, reading each and the one that stops
  // it unless that one is filled.
  int WidenLeft(int x0, int y) {
    if (x0 == 0) return 0;
    int top = x0 - 1;  // the highest pixel yet to examine
    for (int w = top >> 6;; --w) {
      const std::uint64_t stops = Stops(y, w) & Bits(0, top & 63);
      if (stops != 0) {
        const int q = 64 * w + 63 - std::countl_zero(stops);
        touch_.read += static_cast<std::uint64_t>(top - q) + (Done(q, y) ? 0 : 1);
        return q + 1;
      }
      touch_.read += static_cast<std::uint64_t>((top & 63) + 1);
      if (w == 0) return 0;
      top = 64 * w - 1;
    }
  }

  int WidenRight(int x1, int y) {
    const int last = s_.width - 1;
    if (x1 == last) return last;
    int low = x1 + 1;  // the lowest pixel yet to examine
    for (int w = low >> 6;; ++w) {
      const std::uint64_t stops = Stops(y, w) & Bits(low & 63, LastBit(w));
      if (stops != 0) {
        const int q = 64 * w + std::countr_zero(stops);
        touch_.read += static_cast<std::uint64_t>(q - low) + (Done(q, y) ? 0 : 1);
        return q - 1;
      }
      touch_.read += static_cast<std::uint64_t>(LastBit(w) - (low & 63) + 1);
      if (64 * w + 63 >= last) return last;
      low = 64 * (w + 1);
    }
  }

  void FillSpan(int x0, int x1, int y) {
    PatternSpan(s_, y, x0, x1, fill_, touch_);
    std::uint64_t* row = Row(y);
    const int w0 = x0 >> 6;
    const int w1 = x1 >> 6;
    if (w0 == w1) {
      row[w0] |= Bits(x0 & 63, x1 & 63);
    } else {
      row[w0] |= Bits(x0 & 63, 63);
      for (int w = w0 + 1; w < w1; ++w) row[w] = ~0ULL;
      row[w1] |= Bits(0, x1 & 63);
    }
    top_ = std::min(top_, y);
    bottom_ = std::max(bottom_, y);
    left_ = std::min(left_, w0);
    right_ = std::max(right_, w1);
  }

  // Pushes the runs of fillable pixels of row y within x0..x1, reading every
  // pixel there not yet filled.
  void FindRuns(int x0, int x1, int y) {
    const std::uint64_t* done_row = Row(y);
    std::uint64_t reads = 0;
    int start = -1;  // the first pixel of a run still open
    const int w0 = x0 >> 6;
    const int w1 = x1 >> 6;
    const std::uint8_t* pixels = s_.row(y);
    for (int w = w0; w <= w1; ++w) {
      // Whole words inside the range that change nothing: filled ones with
      // no run open, or, with a run open, unfilled ones with no border pixel.
      if (start < 0) {
        while (w > w0 && w < w1 && done_row[w] == ~0ULL) ++w;
      } else {
        while (w < w1 && done_row[w] == 0 && Compare::Differ64(pixels + 64 * w, border_) == ~0ULL) {
          reads += 64;
          ++w;
        }
      }
      const int lo = w == w0 ? x0 & 63 : 0;
      const int hi = w == w1 ? x1 & 63 : 63;
      const std::uint64_t range = Bits(lo, hi);
      const std::uint64_t done = done_row[w] & range;
      if (done == range) {
        // All filled: an open run ends before this word.
        if (start >= 0) scratch_.stack.Push({start, 64 * w - 1, y});
        start = -1;
        continue;
      }
      reads += static_cast<std::uint64_t>(hi - lo + 1 - (done == 0 ? 0 : Compare::Count(done)));
      const std::uint64_t fillable = ~done & range & NotBorder(y, w);
      if (fillable == (start >= 0 ? range : 0)) continue;  // nothing begins or ends here
      // Runs end at the first pixel of the range not fillable, and begin at
      // the next fillable one.
      int pos = lo;
      while (pos <= hi) {
        const std::uint64_t from = ~0ULL << pos;
        if (start >= 0) {
          const std::uint64_t ends = ~fillable & range & from;
          if (ends == 0) break;
          const int z = std::countr_zero(ends);
          scratch_.stack.Push({start, 64 * w + z - 1, y});
          start = -1;
          pos = z + 1;
        } else {
          const std::uint64_t begins = fillable & from;
          if (begins == 0) break;
          const int o = std::countr_zero(begins);
          start = 64 * w + o;
          pos = o + 1;
        }
      }
    }
    if (start >= 0) scratch_.stack.Push({start, x1, y});
    touch_.read += reads;
  }

  Surface& s_;
  std::uint8_t border_;
  const Fill& fill_;
  std::size_t words_;  // bitmap words per row
  Scratch& scratch_;
  std::uint64_t* done_;
  Touch touch_;
  // The words of the bitmap the fill set bits in.
  int top_ = 1 << 30;
  int bottom_ = -1;
  int left_ = 1 << 30;
  int right_ = -1;
};

#if defined(CARTOONS_RASTER_AVX2)
// The fill compiled for AVX2, everything it calls inlined into it.
[[gnu::target(CARTOONS_AVX2_TARGET), gnu::flatten]] Touch FloodAvx2(Surface& s, Point seed,
                                                                    std::uint8_t border,
                                                                    const Fill& fill,
                                                                    Scratch& scratch) {
  return Flood<Avx2Compare>(s, border, fill, scratch).Run(seed);
}
#endif

}  // namespace

std::vector<InstructionSet> FloodFillInstructionSets() {
  std::vector<InstructionSet> sets;
#if defined(CARTOONS_RASTER_AVX2)
  if (Avx2Compare::Supported()) sets.push_back(InstructionSet::kAvx2);
#endif
  sets.push_back(InstructionSet::kPortable);
  return sets;
}

const char* InstructionSetName(InstructionSet set) {
  return set == InstructionSet::kAvx2 ? "AVX2" : "portable";
}

Touch FloodFillWith(InstructionSet set, Surface& s, Point seed, std::uint8_t border,
                    const Fill& fill) {
  if (seed.x < 0 || seed.y < 0 || seed.x >= s.width || seed.y >= s.height) return {};
  thread_local Scratch scratch;
#if defined(CARTOONS_RASTER_AVX2)
  if (set == InstructionSet::kAvx2) return FloodAvx2(s, seed, border, fill, scratch);
#else
  (void)set;  // only the portable build is compiled in
#endif
  return Flood<PortableCompare>(s, border, fill, scratch).Run(seed);
}

Touch FloodFill(Surface& s, Point seed, std::uint8_t border, const Fill& fill) {
  static const InstructionSet best = FloodFillInstructionSets().front();
  return FloodFillWith(best, s, seed, border, fill);
}

}  // namespace pc::raster
