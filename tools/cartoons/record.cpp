#include <filesystem>

#include "commands.h"
#include "keyboard/key_script.h"
#include "option_checks.h"
#include "program_runner.h"

namespace cartoons {
namespace {

constexpr const char* kCommand = "record";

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
    if (const auto until = CheckTime("--until", *o.until); !until) return until.error();
    settings["CARTOONS_UNTIL"] = *o.until;
  }
  std::string shots;
  for (const std::string& shot : o.shots) {
    if (const auto checked = CheckTime("--shot", shot); !checked) return checked.error();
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
  if (o.video) settings["CARTOONS_VIDEO"] = "1";
  if (o.gif) settings["CARTOONS_GIF"] = "1";
  if (o.poster) settings["CARTOONS_POSTER"] = std::string(cartoon.poster);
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
