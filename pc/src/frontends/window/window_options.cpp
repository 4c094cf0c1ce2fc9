#include "frontends/window/window_options.h"

#include <string>

#include "base/environment.h"
#include "base/whole_number.h"
#include "frontends/window/resume_file.h"
#include "frontends/window/settings_file.h"
#include "timeline/player_settings.h"

namespace pc {
namespace {

// The settings kept from the last run fill in those the environment does
// not give. A file that cannot be read is left as it is, for its owner to
// mend: this run keeps nothing over it.
void UseKept(WindowOptions& o) {
  o.settings_file = SettingsFilePath();
  if (o.settings_file.empty()) return;
  const Expected<RememberedSettings> kept = ReadSettingsFile(o.settings_file);
  if (!kept) {
    o.settings_warning = "ignoring the window's settings in " + o.settings_file.string() + ": " +
                         kept.error().message;
    o.settings_file.clear();
    return;
  }
  if (o.scale == 0) o.size = kept->size;
  o.place = kept->place;
  if (Env("CARTOONS_FULLSCREEN").empty()) o.fullscreen = kept->fullscreen.value_or(o.fullscreen);
  if (Env("CARTOONS_MUTE").empty()) o.mute = kept->mute.value_or(o.mute);
  o.volume = kept->volume.value_or(o.volume);
  if (Env("CARTOONS_FILTER").empty()) o.look.filter = kept->filter.value_or(o.look.filter);
  if (Env("CARTOONS_MONITOR").empty()) o.look.monitor = kept->monitor.value_or(o.look.monitor);
  o.subtitles = kept->subtitles.value_or(o.subtitles);
}

// A cartoon closed in the middle last time starts where it was, unless a
// moment to start at is given (--at 0 starts at the start).
void Resume(WindowOptions& o, const std::string& program) {
  o.resume_file = ResumeFilePath();
  if (o.resume_file.empty()) return;
  const Expected<ResumePoints> points = ReadResumeFile(o.resume_file);
  if (!points) {
    o.resume_warnings.push_back("ignoring " + o.resume_file.string() + ": " +
                                points.error().message);
    o.resume_file.clear();
    return;
  }
  for (const std::string& dropped : points->dropped) {
    o.resume_warnings.push_back("dropping from " + o.resume_file.string() + ", " + dropped);
  }
  const auto at = points->at.find(program);
  if (at == points->at.end() || !Env("CARTOONS_AT").empty()) return;
  o.player.at = at->second;
  o.resumed_at = at->second;
}

}  // namespace

Expected<WindowOptions> ReadWindowOptions(const MachineSettings& machine) {
  WindowOptions o;
  if (const std::string scale = Env("CARTOONS_SCALE"); !scale.empty()) {
    const std::optional<int> value = WholeNumber<int>(scale);
    if (!value || *value < 1 || *value > 8) {
      return Invalid("CARTOONS_SCALE must be a whole number 1..8, not \"" + scale + "\"");
    }
    o.scale = *value;
  }
  if (const Expected<Done> read =
          ReadEnvSwitches({{"CARTOONS_FULLSCREEN", &o.fullscreen}, {"CARTOONS_MUTE", &o.mute}});
      !read) {
    return read.error();
  }
  const Expected<PictureLook> look = ReadPictureLook();
  if (!look) return look.error();
  o.look = *look;
  const Expected<PlayerOptions> player = ReadPlayerOptions(machine);
  if (!player) return player.error();
  o.player = *player;
  UseKept(o);
  Resume(o, machine.program);
  return o;
}

}  // namespace pc
