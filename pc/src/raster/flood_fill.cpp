// Flood fill by spans. Every span filled is a whole run of the row between
// border pixels, found once; a bitmap of the filled pixels, not their colour,
// tells what is done, because the pattern may paint any colour, the border
// colour included.
#include <algorithm>
#include <cstdint>
#include <vector>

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

class Flood {
 public:
  Flood(Surface& s, std::uint8_t border, const Fill& fill)
      : s_(s),
        border_(border),
        fill_(fill),
        done_(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), 0) {}

  Touch Run(Point seed) {
    ++touch_.read;
    if (s_.row(seed.y)[seed.x] == border_) return touch_;
    stack_.push_back({seed.x, seed.x, seed.y});
    while (!stack_.empty()) {
      const Seed run = stack_.back();
      stack_.pop_back();
      // A run found fillable is filled whole by the first span that reaches
      // any of it, so one pixel tells whether it is done.
      if (Done(run.x0, run.y)) continue;
      int x0 = run.x0;
      int x1 = run.x1;
      while (x0 > 0 && Fillable(x0 - 1, run.y)) --x0;
      while (x1 < s_.width - 1 && Fillable(x1 + 1, run.y)) ++x1;
      FillSpan(x0, x1, run.y);
      if (run.y > 0) FindRuns(x0, x1, run.y - 1);
      if (run.y < s_.height - 1) FindRuns(x0, x1, run.y + 1);
    }
    return touch_;
  }

 private:
  bool Done(int x, int y) const {
    return done_[static_cast<std::size_t>(y) * static_cast<std::size_t>(s_.width) +
                 static_cast<std::size_t>(x)] != 0;
  }

  bool Fillable(int x, int y) {
    if (Done(x, y)) return false;
    ++touch_.read;
    return s_.row(y)[x] != border_;
  }

  void FillSpan(int x0, int x1, int y) {
    PatternSpan(s_, y, x0, x1, fill_, touch_);
    std::uint8_t* done = done_.data() + static_cast<std::size_t>(y) * s_.width;
    std::fill(done + x0, done + x1 + 1, std::uint8_t{1});
  }

  // Pushes the runs of fillable pixels of row y within x0..x1.
  void FindRuns(int x0, int x1, int y) {
    int start = -1;
    for (int x = x0; x <= x1; ++x) {
      if (Fillable(x, y)) {
        if (start < 0) start = x;
      } else if (start >= 0) {
        stack_.push_back({start, x - 1, y});
        start = -1;
      }
    }
    if (start >= 0) stack_.push_back({start, x1, y});
  }

  Surface& s_;
  std::uint8_t border_;
  const Fill& fill_;
  std::vector<std::uint8_t> done_;
  std::vector<Seed> stack_;
  Touch touch_;
};

}  // namespace

Touch FloodFill(Surface& s, Point seed, std::uint8_t border, const Fill& fill) {
  if (seed.x < 0 || seed.y < 0 || seed.x >= s.width || seed.y >= s.height) return {};
  return Flood(s, border, fill).Run(seed);
}

}  // namespace pc::raster
