#include "frontends/window/window_options.h"

#include <charconv>
#include <string>

#include "base/environment.h"
#include "timeline/player_settings.h"

namespace pc {

Expected<WindowOptions> ReadWindowOptions() {
  WindowOptions o;
  if (const std::string scale = Env("CARTOONS_SCALE"); !scale.empty()) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(scale.data(), scale.data() + scale.size(), value);
    if (ec != std::errc() || ptr != scale.data() + scale.size() || value < 1 || value > 8) {
      return Invalid("CARTOONS_SCALE must be a whole number 1..8, not \"" + scale + "\"");
    }
    o.scale = value;
  }
  if (const Expected<Done> read =
          ReadEnvSwitches({{"CARTOONS_FULLSCREEN", &o.fullscreen}, {"CARTOONS_MUTE", &o.mute}});
      !read) {
    return read.error();
  }
  const Expected<PictureLook> look = ReadPictureLook();
  if (!look) return look.error();
  o.look = *look;
  const Expected<PlayerOptions> player = ReadPlayerOptions();
  if (!player) return player.error();
  o.player = *player;
  return o;
}

}  // namespace pc
