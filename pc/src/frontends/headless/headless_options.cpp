/*
 * Turns environment settings into the options a headless recording runs by. The order of reading
 * matters: the start time is checked against the cut-off, and the shots against the start time.
 * The first bad value ends the reading with an error, so a caller gets complete options or none.
 */
#include "frontends/headless/headless_options.h"

#include <cstdlib>

#include "base/environment.h"
#include "clock/time_text.h"

namespace pc {

Expected<HeadlessOptions> ReadHeadlessOptions(const std::string& program) {
  HeadlessOptions o;
  o.out_dir = Env("CARTOONS_OUT");
  if (o.out_dir.empty()) o.out_dir = "recordings/" + program;
  // Unset must differ from empty here: a variable set to nothing still goes to the parser and, if
  // accepted, sets keys_given, so the frontend plays that script instead of its default
  // KeySchedule.
  if (const char* keys = std::getenv("CARTOONS_KEYS"); keys != nullptr) {
    Expected<std::vector<KeyScriptItem>> script = ParseKeyScript(keys);
    if (!script) return Invalid("bad key script: " + script.error().message);
    o.script = std::move(*script);
    o.keys_given = true;
  }
  if (const std::string until = Env("CARTOONS_UNTIL"); !until.empty()) {
    const Expected<Micros> t = ParseTime(until);
    if (!t) return Invalid("bad CARTOONS_UNTIL time \"" + until + "\" (" + t.error().message + ")");
    o.until = *t;
  }
  if (const std::string from = Env("CARTOONS_FROM"); !from.empty()) {
    const Expected<Micros> t = ParseTime(from);
    if (!t) return Invalid("bad CARTOONS_FROM time \"" + from + "\" (" + t.error().message + ")");
    o.from = *t;
    if (o.from > o.until) return Invalid("CARTOONS_FROM " + from + " is after the cut-off");
  }
  const std::string shots = Env("CARTOONS_SHOTS");
  // A comma at the end adds no item: for "5,9," start goes 0, 2, 4 and stops at the size. An empty
  // item between two commas still reaches ParseTime.
  for (std::size_t start = 0; start < shots.size();) {
    std::size_t end = shots.find(',', start);
    if (end == std::string::npos) end = shots.size();
    const std::string item = shots.substr(start, end - start);
    const Expected<Micros> t = ParseTime(item);
    if (!t) return Invalid("bad shot time \"" + item + "\" in CARTOONS_SHOTS");
    if (*t < o.from) return Invalid("shot time " + item + " is before CARTOONS_FROM");
    o.shots.push_back(*t);
    start = end + 1;
  }
  const Expected<bool> no_audio = EnvSwitch(kAudioFile.leave_out_setting);
  if (!no_audio) return no_audio.error();
  o.audio_file = !*no_audio;
  // By reference, because each request keeps the row's address beyond this loop.
  for (const RecordingExport& row : kExports) {
    if (row.holds == ExportSetting::kSwitch) {
      const Expected<bool> on = EnvSwitch(row.setting);
      if (!on) return on.error();
      if (*on) o.exports.push_back({&row});
      continue;
    }
    const std::string moment = Env(row.setting);
    if (moment.empty()) continue;
    const Expected<Micros> t = ParseTime(moment);
    if (!t) {
      return Invalid("bad " + std::string(row.setting) + " time \"" + moment + "\" (" +
                     t.error().message + ")");
    }
    // A poster moment before o.from passes here; StartFiles then skips that export with a warning.
    o.exports.push_back({&row, *t});
  }
  const Expected<PictureLook> look = ReadPictureLook();
  if (!look) return look.error();
  o.look = *look;
  return o;
}

}  // namespace pc
