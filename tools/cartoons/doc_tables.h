// The tables of the code as the documents show them: the time keys
// (timeline/time_keys.h), the speeds (timeline/speed.h) and the exit codes
// (base/exit_codes.h). The help writes its rows from here, and the hidden
// `cartoons help --table NAME` prints the forms README and the page's
// scripts take, for scripts/check-tables.sh to check them against.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cartoons {

// Rows for HelpTable (command_line.h): a key and what it does, a code and
// what it means.
std::vector<std::pair<std::string, std::string>> TimeKeyRows();
std::vector<std::pair<std::string, std::string>> ExitCodeRows();

// The forms a document holds, by name:
//   keys        README's table of the time keys (Markdown), one row for the
//               keys of one command and text
//   exit-codes  README's table of the exit codes (Markdown)
//   speeds      the speeds, one word each, slowest first
//   manual-exit-codes  the manual page's exit codes (roff)
// None for another name.
std::optional<std::string> DocTable(std::string_view name);
// Their names, for the help's error: "keys, exit-codes, speeds".
std::string DocTableNames();

}  // namespace cartoons
