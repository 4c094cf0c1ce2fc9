// AxisMap: how one axis of a picture is scaled from `source` pixels to
// `output` pixels: for each output pixel, the run of source pixels it takes
// and the weight of each, in fixed point summing to kOne (eight bits of
// fraction: a weighed sum of 8-bit channels fits 16 bits).
//
// EvenAxis weighs each source pixel by the share of the output pixel it
// covers (a box filter). Scaling up, every source pixel then spans exactly
// output / source output pixels: the output pixels wholly inside it take its
// colour, and the one output pixel straddling the edge between two source
// pixels mixes the two in proportion, a linear interpolation across that one
// pixel. So every source pixel has the same width and each edge is softened
// by at most one output pixel, whatever the factor. Scaling down, it averages
// the source pixels under each output pixel.
//
// NearestAxis gives each output pixel the one source pixel under its centre.
#pragma once

#include <cstdint>
#include <vector>

namespace pc {

struct AxisMap {
  static constexpr int kShift = 8;
  static constexpr int kOne = 1 << kShift;

  struct Taps {
    int first = 0;   // the first source pixel taken
    int count = 0;   // how many, from `first` on
    int weight = 0;  // index of the first one's weight in `weights`
  };
  std::vector<Taps> taps;    // one per output pixel
  std::vector<int> weights;  // the weights of every output pixel's run
};

// Both need source >= 1 and output >= 1.
AxisMap EvenAxis(int source, int output);
AxisMap NearestAxis(int source, int output);

}  // namespace pc
