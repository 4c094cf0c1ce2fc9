// PictureLook: how a picture of the screen is shown at a size other than its
// own, the same for every output (the window, the video, and what comes).
//
//   filter   even (default): every screen pixel the same size, its edges
//            softened by at most one output pixel; nearest: each output pixel
//            takes the screen pixel under its centre (hard pixels, even only
//            at whole factors)
//   monitor  the period monitor's look: its scan lines in the 200- and
//            350-line modes and a light phosphor glow (off by default)
//
// Settings name the filter as "even" or "nearest"; ParseScaleFilter reads
// one, an error naming the choices for anything else. The frontends take the
// look from the environment, where the launcher puts it:
//
//   CARTOONS_FILTER   even or nearest (default even)
//   CARTOONS_MONITOR  the monitor's look (a switch, base/environment.h)
#pragma once

#include <string>
#include <string_view>

#include "base/expected.h"

namespace pc {

enum class ScaleFilter { kEven, kNearest };

struct PictureLook {
  ScaleFilter filter = ScaleFilter::kEven;
  bool monitor = false;
  friend bool operator==(const PictureLook&, const PictureLook&) = default;
};

Expected<ScaleFilter> ParseScaleFilter(std::string_view name);
// An error naming the variable and what is wrong with it.
Expected<PictureLook> ReadPictureLook();

}  // namespace pc
