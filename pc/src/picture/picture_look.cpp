/*
 * Reads the picture's look from the environment, turning a filter name into its enum value and
 * handing a bad value back as an error rather than falling back to the default.
 */
#include "picture/picture_look.h"

#include "base/environment.h"

namespace pc {

// The match is exact, so "Even" is an error.
Expected<ScaleFilter> ParseScaleFilter(std::string_view name) {
  if (name == "even") return ScaleFilter::kEven;
  if (name == "nearest") return ScaleFilter::kNearest;
  return Invalid("unknown filter \"" + std::string(name) + "\" (known: even, nearest)");
}

Expected<PictureLook> ReadPictureLook() {
  PictureLook look;
  if (const std::string filter = Env("CARTOONS_FILTER"); !filter.empty()) {
    const Expected<ScaleFilter> parsed = ParseScaleFilter(filter);
    if (!parsed) return Invalid("CARTOONS_FILTER: " + parsed.error().message);
    look.filter = *parsed;
  }
  if (const Expected<Done> read = ReadEnvSwitches({{"CARTOONS_MONITOR", &look.monitor}}); !read) {
    return read.error();
  }
  return look;
}

}  // namespace pc
