#include <iostream>
#include <memory>

#include "base/exit_codes.h"
#include "command_line.h"
#include "doc_tables.h"
#include "manual_page.h"

namespace cartoons {
namespace {

struct HelpLine {
  std::string topic;
  bool manual = false;
  std::string table;
};

int Help(const CLI::App& app, const HelpLine& line) {
  if (line.manual) {
    std::cout << ManualSections(app);
    return pc::kExitOk;
  }
  if (!line.table.empty()) {
    const std::optional<std::string> table = DocTable(line.table);
    if (!table) {
      std::cerr << "cartoons help: no table \"" << line.table << "\" (tables: " << DocTableNames()
                << ")\n";
      return pc::kExitUsage;
    }
    std::cout << *table;
    return pc::kExitOk;
  }
  if (line.topic.empty()) {
    // The launcher's own usage: app.help() would show the help command's.
    std::cout << app.get_formatter()->make_help(&app, "cartoons", CLI::AppFormatMode::Normal);
    return pc::kExitOk;
  }
  std::string topics;
  for (const CLI::App* cmd : app.get_subcommands({})) {
    if (cmd->get_name() == line.topic) {
      std::cout << cmd->help("cartoons");
      return pc::kExitOk;
    }
    topics += (topics.empty() ? "" : ", ") + cmd->get_name();
  }
  std::cerr << "cartoons help: unknown command \"" << line.topic << "\" (commands: " << topics
            << ")\n";
  return pc::kExitUsage;
}

}  // namespace

CommandLine AddHelpCommand(CLI::App& app) {
  auto line = std::make_shared<HelpLine>();
  CLI::App* cmd = app.add_subcommand("help", "Show the usage of the launcher or a command");
  cmd->add_option("COMMAND", line->topic, "list, record or play");
  // For the build and its checks: the usage as the manual page's sections,
  // in roff, and the tables of the code as the documents show them.
  cmd->add_flag("--manual", line->manual)->group("");
  cmd->add_option("--table", line->table)->group("");
  return {cmd, [&app, line] { return Help(app, *line); }};
}

}  // namespace cartoons
