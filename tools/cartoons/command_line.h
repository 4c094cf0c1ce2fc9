// The launcher's command line, one command at a time: each Add*Command
// defines its command's options and help on `app` and gives what runs it
// once the line is parsed (its options checked and the cartoon started by
// the functions of commands.h).
//
//   const CommandLine record = AddRecordCommand(app);
//   app.parse(argc, argv);
//   if (record.command->parsed()) return record.run();
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cartoons {

struct CommandLine {
  CLI::App* command;
  std::function<int()> run;
};

CommandLine AddListCommand(CLI::App& app);    // list_command.cpp
CommandLine AddRecordCommand(CLI::App& app);  // record_command.cpp
CommandLine AddPlayCommand(CLI::App& app);    // play_command.cpp
// `cartoons help [COMMAND]`, and for the build its hidden --manual and
// --table (help_command.cpp).
CommandLine AddHelpCommand(CLI::App& app);

// The value of `option` as `command` read it, or none where the line did
// not give it.
template <typename T>
std::optional<T> IfGiven(const CLI::App* command, const char* option, const T& value) {
  return command->count(option) > 0 ? std::optional<T>(value) : std::nullopt;
}

// The picture's look, for play and for what record exports.
void AddLookOptions(CLI::App* command, std::string& filter, bool& monitor);

// A table of a help's footer: each row "  NAME   TEXT", the names in one
// column, the text wrapped to the terminal's 80 columns (and at each '\n'
// it holds) in lines indented under its first. The manual page reads such
// rows as a table too (manual_page.h).
std::string HelpTable(const std::vector<std::pair<std::string, std::string>>& rows);

// The help's line on how times are written.
inline constexpr const char* kTimeHelp =
    "TIME is seconds (90, 90s, 12.5s), minutes and seconds (1m30s, 1:30),\n"
    "milliseconds (1500ms) or minutes (2m), at most 600m.";

}  // namespace cartoons
