/*
 * Turns the options of a recording into environment settings and runs the cartoon's program with
 * them. RecordCartoon looks the cartoon up first, because RecordSettings needs its poster moment,
 * and starts the program only once every setting has been accepted. The first error ends the work
 * and goes to UsageError, as does a program that cannot be started; otherwise the program's own
 * exit code is returned.
 */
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
    // Parsed only to find mistakes early; what is passed on is the text as given.
    if (const auto script = pc::ParseKeyScript(*o.keys); !script) {
      return pc::Invalid("--keys: " + script.error().message);
    }
    settings["CARTOONS_KEYS"] = *o.keys;
  }
  // The default serves the comparison with --from and is not passed on. Without --until, a --from
  // of 45m is refused as later than 30m; equal times are accepted.
  const std::string until_text = o.until.value_or("30m");
  const pc::Expected<pc::Micros> until = CheckTime("--until", until_text);
  if (!until) return until.error();
  if (o.until) settings["CARTOONS_UNTIL"] = *o.until;
  pc::Micros from = 0;
  if (o.from) {
    const pc::Expected<pc::Micros> t = CheckTime("--from", *o.from);
    if (!t) return t.error();
    if (*t > *until) {
      return pc::Invalid("--from " + *o.from + " is later than --until " + until_text);
    }
    from = *t;
    settings["CARTOONS_FROM"] = *o.from;
  }
  std::string shots;
  for (const std::string& shot : o.shots) {
    const pc::Expected<pc::Micros> t = CheckTime("--shot", shot);
    if (!t) return t.error();
    // Without --from, `from` is 0 and `o.from` is empty, so reading it here relies on CheckTime
    // giving no time below 0.
    if (*t < from) return pc::Invalid("--shot " + shot + " comes before --from " + *o.from);
    shots += (shots.empty() ? "" : ",") + shot;
  }
  if (!shots.empty()) settings["CARTOONS_SHOTS"] = shots;
  if (o.profile) {
    if (const auto profile = CheckProfile(*o.profile); !profile) return profile.error();
    settings["CARTOONS_PROFILE"] = *o.profile;
  }
  pc::Expected<Settings> look = CheckLook(o.filter, o.monitor);
  if (!look) return look.error();
  // merge moves entries out of `look`, which is why that is not const, and keeps a setting already
  // present.
  settings.merge(*look);

  const pc::Expected<std::filesystem::path> out = CheckOutDirectory(o.out);
  if (!out) return out.error();
  settings["CARTOONS_OUT"] = out->string();
  for (std::size_t i = 0; i < pc::kRecordingFileCount; ++i) {
    // Needs a setting name in each row that offers a leave-out option, since a null one cannot
    // become a map key.
    if (o.left_out[i]) settings[pc::kEveryRecordingFiles[i].leave_out_setting] = "1";
  }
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
