// cartoons: lists, plays and records the cartoons.
//
//   cartoons list
//   cartoons record NAME --out DIR [--keys SCRIPT] [--until TIME] [--from TIME] [--shot TIME]...
//                   [--profile P] [--no-audio]
//                   [--video] [--gif] [--poster] [--filter F] [--monitor]
//   cartoons play NAME [--profile P] [--scale N] [--[no-]fullscreen] [--[no-]mute] [--filter F]
//                 [--[no-]monitor] [--at TIME] [--speed X] [--paused] [--exit-at-end]
//   cartoons help [COMMAND]
//   cartoons --version
//
// Each command's options, help and run are in its own *_command.cpp.
#include <CLI/CLI.hpp>
#include <iostream>
#include <vector>

#include "base/exit_codes.h"
#include "command_line.h"

int main(int argc, char** argv) {
  CLI::App app{"Thirteen short animated cartoons on an emulated early-nineties PC.", "cartoons"};
  app.require_subcommand(0, 1);
  app.set_version_flag("--version", "cartoons " CARTOONS_VERSION, "Print the version and exit");
  const std::vector<cartoons::CommandLine> commands = {
      cartoons::AddListCommand(app), cartoons::AddRecordCommand(app), cartoons::AddPlayCommand(app),
      cartoons::AddHelpCommand(app)};

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "cartoons: " << e.what() << "\n`cartoons help` shows the usage.\n";
    return pc::kExitUsage;
  }
  for (const cartoons::CommandLine& command : commands) {
    if (command.command->parsed()) return command.run();
  }
  std::cerr << app.help();
  return pc::kExitUsage;
}
