#include <filesystem>
#include <map>

#include "clock/time_text.h"
#include "commands.h"
#include "keyboard/key_script.h"
#include "option_checks.h"
#include "program_runner.h"

namespace cartoons {
namespace {

constexpr const char* kCommand = "record";

bool CheckTime(const std::string& option, const std::string& text, std::string& error) {
  const pc::Expected<pc::Micros> t = pc::ParseTime(text);
  if (t) return true;
  error = "bad " + option + " time \"" + text + "\" (" + t.error().message + ")";
  return false;
}

}  // namespace

int RecordCartoon(const RecordOptions& o) {
  std::string error;
  const Cartoon* cartoon = nullptr;
  if (!CheckCartoon(o.name, cartoon, error)) return UsageError(kCommand, error);
  std::map<std::string, std::string> settings = {{"CARTOONS_FRONTEND", "headless"}};
  if (o.keys) {
    if (const auto script = pc::ParseKeyScript(*o.keys); !script) {
      return UsageError(kCommand, "--keys: " + script.error().message);
    }
    settings["CARTOONS_KEYS"] = *o.keys;
  }
  if (o.until) {
    if (!CheckTime("--until", *o.until, error)) return UsageError(kCommand, error);
    settings["CARTOONS_UNTIL"] = *o.until;
  }
  std::string shots;
  for (const std::string& shot : o.shots) {
    if (!CheckTime("--shot", shot, error)) return UsageError(kCommand, error);
    shots += (shots.empty() ? "" : ",") + shot;
  }
  if (!shots.empty()) settings["CARTOONS_SHOTS"] = shots;
  if (o.profile) {
    if (!CheckProfile(*o.profile, error)) return UsageError(kCommand, error);
    settings["CARTOONS_PROFILE"] = *o.profile;
  }
  if (!CheckLook(o.filter, o.monitor, settings, error)) return UsageError(kCommand, error);

  if (!CheckDriverDirectory(error)) return UsageError(kCommand, error);

  // The program runs in its own directory: the output path must not depend on it.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path out = fs::absolute(o.out, ec);
  if (o.out.empty() || ec) return UsageError(kCommand, "bad --out directory \"" + o.out + "\"");
  if (!CheckOutDirectory(out, error)) return UsageError(kCommand, error);
  settings["CARTOONS_OUT"] = out.string();
  for (std::size_t i = 0; i < pc::kExportCount; ++i) {
    if (!o.exports[i]) continue;
    const pc::RecordingExport& e = pc::kExports[i];
    settings[e.setting] =
        e.holds == pc::ExportSetting::kPosterMoment ? std::string(cartoon->poster) : "1";
  }

  const int code = RunCartoon(*cartoon, settings, error);
  if (code < 0) return UsageError(kCommand, error);
  return code;
}

}  // namespace cartoons
