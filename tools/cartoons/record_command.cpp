/*
 * Defines the record subcommand, with a help text and flags built partly from the tables of
 * recording files and exports. AddRecordCommand binds the options to a shared RecordLine, and the
 * parser fills it later. The returned callback, run after the parse, completes a copy of the
 * options and hands it to RecordCartoon, which checks the values. A new row in either table
 * therefore shows up in the help, and its flag is added, without a change here.
 */
#include <memory>

#include "command_line.h"
#include "commands.h"
#include "doc_tables.h"

namespace cartoons {
namespace {

constexpr const char* kFilesStart =
    "\nThe cartoon runs in virtual time, as fast as this machine can, and DIR receives:\n";

constexpr const char* kHowItRuns =
    R"(The same cartoon, keys and profile give the same files, byte for byte.
With --from, the run goes at full speed up to that moment and the files
hold it from there on: the trace begins with a "from" line saying where, its
times, the shots' and the waits' names keep the run's own clock, and the
sound and the video start at that moment. A moment past the end of a run
gives its end.
Files of an earlier run in DIR are removed first; a file is only ever left
there whole. One recording at a time writes into a directory. Console text
goes to standard output; the exit code is the program's, or:
)";

constexpr const char* kScriptHelp =
    R"(SCRIPT is a comma-separated list of TIME:KEY (the key pressed at that time) or
wait:KEY (pressed 1 s after the program next waits for input). KEY is Enter,
Esc, Space, Tab, Backspace, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins,
Del, F1..F12, one character, or a "quoted string" typed 100 ms a key (commas
inside quotes do not split). Without --keys every wait is answered with Enter
after 1 s; with --keys, keys come only from the script.
Example: --keys 'wait:"Yes",wait:Enter,90s:Esc')";

// The help after the options: the files of a recording (the rows of
// pc::kEveryRecordingFiles and pc::kExports), how it runs and its exit
// codes, then what its arguments hold.
std::string RecordFooter() {
  // Pairs of file name and description, in table order: the regular files first, then those that
  // need an export option.
  std::vector<std::pair<std::string, std::string>> files;
  for (const pc::RecordingFile& file : pc::kEveryRecordingFiles) {
    std::string about = file.about;
    // A null option marks a file that cannot be left out, so its description gets no note.
    if (file.leave_out_option != nullptr) {
      about += std::string("\n(not with ") + file.leave_out_option + ")";
    }
    files.emplace_back(file.name, about);
  }
  for (const pc::RecordingExport& e : pc::kExports) {
    files.emplace_back(e.file, std::string("with ") + e.option + ": " + e.about);
    // One export may write two files; the second gets its own row under the same option.
    if (e.also_file != nullptr) {
      files.emplace_back(e.also_file, std::string("with ") + e.option + ": " + e.also_about);
    }
  }
  return kFilesStart + HelpTable(files) + kHowItRuns + HelpTable(ExitCodeRows()) + "\n" +
         kTimeHelp + "\n" + kScriptHelp;
}

// The options as given, before they are checked.
struct RecordLine {
  // Required, repeatable and on-or-off options are parsed directly into this. The strings below
  // hold the optional ones until the callback knows which were given.
  RecordOptions options;
  std::string keys, until, from, profile, filter;
};

}  // namespace

CommandLine AddRecordCommand(CLI::App& app) {
  auto line = std::make_shared<RecordLine>();
  // The parser writes through this reference after the function returns, so it must point into the
  // shared object and not at a local one.
  RecordOptions& record = line->options;
  CLI::App* cmd = app.add_subcommand("record", "Record a cartoon headless into a directory");
  cmd->add_option("NAME", record.name, "The cartoon (see `cartoons list`)")->required();
  cmd->add_option("--out", record.out, "Output directory (created if missing)")
      ->required()
      ->type_name("DIR");
  cmd->add_option("--keys", line->keys, "Key script (see below)")->type_name("SCRIPT");
  cmd->add_option("--until", line->until,
                  "Cut the run off at this time (default 30m, at most 600m)")
      ->type_name("TIME");
  cmd->add_option("--from", line->from,
                  "Record from this moment on; the run before it goes at full speed and "
                  "leaves nothing in DIR")
      ->type_name("TIME");
  // Each --shot takes exactly one value, and TakeAll gathers the repeats: `--shot 5s --shot 10s`
  // gives two entries, in that order.
  cmd->add_option("--shot", record.shots, "Save the screen at this time (repeatable)")
      ->type_name("TIME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cmd->add_option("--profile", line->profile, "Machine profile: period (default) or instant")
      ->type_name("NAME");
  // Position i means the same file in `left_out` and in the table, and RecordSettings reads it
  // back by that index. A row without an option gets no flag, so its entry keeps its starting
  // value.
  for (std::size_t i = 0; i < pc::kRecordingFileCount; ++i) {
    const pc::RecordingFile& file = pc::kEveryRecordingFiles[i];
    if (file.leave_out_option != nullptr) {
      cmd->add_flag(file.leave_out_option, record.left_out[i], file.leave_out_about);
    }
  }
  // `exports` follows the order of pc::kExports in the same way; both loops must keep to the index
  // used when the settings are made.
  for (std::size_t i = 0; i < pc::kExportCount; ++i) {
    cmd->add_flag(pc::kExports[i].option, record.exports[i],
                  std::string("Also write ") + pc::kExports[i].file + " (see below)");
  }
  AddLookOptions(cmd, line->filter, record.monitor);
  cmd->footer(RecordFooter());

  // The callback shares ownership of `line`, so the fields the parser writes to last until it has
  // run. It works on a copy, which leaves the parsed values unchanged.
  return {cmd, [cmd, line] {
            RecordOptions o = line->options;
            o.keys = IfGiven(cmd, "--keys", line->keys);
            o.until = IfGiven(cmd, "--until", line->until);
            o.from = IfGiven(cmd, "--from", line->from);
            o.profile = IfGiven(cmd, "--profile", line->profile);
            o.filter = IfGiven(cmd, "--filter", line->filter);
            return RecordCartoon(o);
          }};
}

}  // namespace cartoons
