#include <filesystem>

#include "clock/cut_off.h"
#include "clock/time_text.h"
#include "commands.h"
#include "keyboard/key_script.h"
#include "option_checks.h"
#include "program_runner.h"

namespace cartoons {
namespace {

constexpr const char* kCommand = "record";

// `text` as `parse` reads it, for `option`.
pc::Expected<pc::Done> CheckTime(const std::string& option, const std::string& text,
                                 pc::Expected<pc::Micros> (*parse)(std::string_view)) {
  const pc::Expected<pc::Micros> t = parse(text);
  if (t) return pc::Done{};
  return pc::Invalid("bad " + option + " time \"" + text + "\" (" + t.error().message + ")");
}

// The program's settings for the options, or the first thing wrong with them.
pc::Expected<Settings> RecordSettings(const RecordOptions& o, const Cartoon& cartoon) {
  Settings settings = {{"CARTOONS_FRONTEND", "headless"}};
  if (o.keys) {
    if (const auto script = pc::ParseKeyScript(*o.keys); !script) {
      return pc::Invalid("--keys: " + script.error().message);
    }
    settings["CARTOONS_KEYS"] = *o.keys;
  }
  if (o.until) {
    if (const auto until = CheckTime("--until", *o.until, pc::ParseCutOff); !until)
      return until.error();
    settings["CARTOONS_UNTIL"] = *o.until;
  }
  std::string shots;
  for (const std::string& shot : o.shots) {
    if (const auto checked = CheckTime("--shot", shot, pc::ParseTime); !checked)
      return checked.error();
    shots += (shots.empty() ? "" : ",") + shot;
  }
  if (!shots.empty()) settings["CARTOONS_SHOTS"] = shots;
  if (o.profile) {
    if (const auto profile = CheckProfile(*o.profile); !profile) return profile.error();
    settings["CARTOONS_PROFILE"] = *o.profile;
  }
  pc::Expected<Settings> look = CheckLook(o.filter, o.monitor);
  if (!look) return look.error();
  settings.merge(*look);

  if (const auto drivers = CheckDriverDirectory(); !drivers) return drivers.error();

  const pc::Expected<std::filesystem::path> out = CheckOutDirectory(o.out);
  if (!out) return out.error();
  settings["CARTOONS_OUT"] = out->string();
  for (std::size_t i = 0; i < pc::kExportCount; ++i) {
    if (!o.exports[i]) continue;
    const pc::RecordingExport& e = pc::kExports[i];
    settings[e.setting] =
        e.holds == pc::ExportSetting::kPosterMoment ? std::string(cartoon.poster) : "1";
  }
  return settings;
}

}  // namespace

int RecordCartoon(const RecordOptions& o) {
  const pc::Expected<const Cartoon*> cartoon = CheckCartoon(o.name);
  if (!cartoon) return UsageError(kCommand, cartoon.error().message);
  const pc::Expected<Settings> settings = RecordSettings(o, **cartoon);
  if (!settings) return UsageError(kCommand, settings.error().message);
  const pc::Expected<int> code = RunCartoon(**cartoon, *settings);
  return code ? *code : UsageError(kCommand, code.error().message);
}

}  // namespace cartoons
