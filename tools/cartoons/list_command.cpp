/*
 * Registers the list command, which has no options and runs ListCartoons directly.
 */
#include "command_line.h"
#include "commands.h"

namespace cartoons {

CommandLine AddListCommand(CLI::App& app) {
  return {app.add_subcommand("list", "List the cartoons with a line on each"), ListCartoons};
}

}  // namespace cartoons
